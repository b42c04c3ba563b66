#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/render/Vertex.h"

namespace eng {

class GLProgram;
class ProgramState;
class Ref;
class Texture2D;

// Draws what nodes record. During the scene visit nodes add commands; render() then sorts each
// queue by global z (stable: ties keep the order of recording) and executes it. Only the renderer
// (and the render/ classes it drives) calls GL.
//
// Commands:
//   QuadCommand, TrianglesCommand  vertices copied and transformed to world space when added;
//                                  consecutive draws with the same texture, program, program
//                                  state and blend function share one draw call
//   CustomCommand                  a function run in its place at execution time
//   group (pushGroup/popGroup)     a nested queue, sorted on its own and executed in the group's
//                                  place in the parent; clipping wraps its children in one
//   render-target group            a group drawn into a framebuffer with its own viewport and
//                                  projection; the previous target comes back after it
//   clear                          glClear of the current target
//   scissor begin/end              a scissor box for what follows, in pixels of the current target;
//                                  begin/end pairs nest and end restores the previous box
//
// Immediate drawing: between beginImmediate() and endImmediate() commands go to a separate queue
// that endImmediate() executes at once, leaving the frame's queue untouched (render textures in
// immediate mode use this).
//
// Lifetime: textures, programs and program states named by commands are retained until the
// queue that holds them has executed. Main (GL) thread only; needs a current GL context.
class Renderer {
public:
    static constexpr size_t kMaxBatchVertices = 65535;   // 16-bit indices

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- frame (the director calls these) ----
    // Binds the screen (the framebuffer bound now), sets the viewport, clears colour, depth and
    // stencil, and zeroes the counters.
    void beginFrame(const Rect& viewportPixels, const Mat4& projection);
    // Executes and empties the queue. May also be called between frames or during a frame to
    // flush (what is queued reaches GL now). Refused (with a log line) while a group is open.
    void render();
    void endFrame();
    void setClearColor(const Color4F& color) { m_clearColor = color; }
    const Color4F& getClearColor() const { return m_clearColor; }

    // ---- recording ----
    void addCommand(const QuadCommand& command);
    void addCommand(const TrianglesCommand& command);
    void addCommand(const CustomCommand& command);
    void pushGroup(float globalZ);                        // later commands go into a nested queue
    void pushRenderTargetGroup(float globalZ, const RenderTarget& target);
    void popGroup();                                      // back to the enclosing queue
    void addClear(float globalZ, const ClearRequest& request);
    void addScissorBegin(float globalZ, const Rect& boxPixels, bool intersectWithCurrent);
    void addScissorEnd(float globalZ);
    void beginImmediate();
    void endImmediate();                                  // executes what was recorded since beginImmediate()
    size_t getOpenGroupCount() const { return m_recordStack.size() - 1; }

    // ---- execution state, for custom commands ----
    const Mat4& getProjection() const { return m_current.projection; }  // of the current target
    const Rect& getViewport() const { return m_current.viewport; }      // pixels of the current target
    bool isScissorEnabled() const { return m_scissor.enabled; }
    const Rect& getScissorRect() const { return m_scissor.box; }        // pixels

    // ---- counters since beginFrame ----
    unsigned getDrawnBatches() const { return m_drawnBatches; }         // draw calls
    size_t getDrawnVertices() const { return m_drawnVertices; }

private:
    enum class EntryType : uint8_t { Draw, Custom, Group, Clear, ScissorBegin, ScissorEnd };
    struct Entry {
        float globalZ;
        EntryType type;
        uint32_t index;      // into the storage of its type
    };
    struct BatchKey {
        GLuint texture;
        GLProgram* program;
        ProgramState* programState;
        BlendFunc blend;
        bool operator==(const BatchKey& o) const {
            return texture == o.texture && program == o.program && programState == o.programState && blend == o.blend;
        }
    };
    struct DrawRecord {
        BatchKey key;
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;
        bool quads;          // indices are the quad pattern
    };
    // One draw call waiting for the next flush: its stretches of the staged vertices and indices.
    struct Batch {
        BatchKey key;
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;
        bool quads;          // only quads so far, so the next quads' indices are a copy of the quad pattern
    };
    struct GroupRecord {
        uint32_t queue;
        bool hasTarget;
        RenderTarget target;
    };
    struct ScissorRecord {
        Rect box;
        bool intersect;
    };
    struct TargetState {
        GLuint framebuffer = 0;
        Rect viewport;
        Mat4 projection;
        uint64_t projectionStamp = 0;
    };
    struct ScissorState {
        bool enabled = false;
        Rect box;
    };
    // Sizes of every store, to drop what an immediate block recorded once it has run.
    struct Mark {
        size_t queues = 1, draws = 0, vertices = 0, indices = 0, customs = 0, groups = 0, clears = 0, scissors = 0,
               retained = 0, recordDepth = 1;
        uint32_t queue = 0;      // the immediate block's own queue
    };

    bool canRecord(const char* what) const;   // false (and a log line) while executing
    void addEntry(EntryType type, float globalZ, uint32_t index);
    uint32_t newQueue();
    BatchKey makeKey(Texture2D* texture, GLProgram* program, ProgramState* state, const BlendFunc& blend);
    void retain(Ref* object);
    void addDraw(const BatchKey& key, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                 size_t indexCount, const Mat4* transform, float globalZ, bool quads);
    void pushGroupRecord(float globalZ, bool hasTarget, const RenderTarget& target);

    void execute(uint32_t queue);
    void sortQueue(std::vector<Entry>& entries);
    void batchDraw(const DrawRecord& draw);
    void flushBatch();                        // uploads what is staged once, then draws every batch
    void drawBatch(const Batch& batch);
    void beginTarget(const RenderTarget& target);
    void endTarget();
    void applyTarget();
    void applyScissor();
    void clearStores(const Mark& mark);
    void clearAll();
    Mark currentMark() const;

    Color4F m_clearColor = Color4F::BLACK;
    RefPtr<GLProgram> m_defaultProgram;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;

    // recording
    std::vector<std::vector<Entry>> m_queues;   // queue 0 is the frame's; kept allocated between frames
    size_t m_queueCount = 1;
    std::vector<uint32_t> m_recordStack{0};     // the queue commands go into is the last
    std::vector<DrawRecord> m_draws;
    std::vector<Vertex> m_vertices;             // world space
    std::vector<uint16_t> m_indices;            // relative to each draw's first vertex
    std::vector<std::function<void()>> m_customs;
    std::vector<GroupRecord> m_groups;
    std::vector<ClearRequest> m_clears;
    std::vector<ScissorRecord> m_scissors;
    std::vector<Ref*> m_retained;
    std::vector<Mark> m_immediateMarks;

    // execution
    TargetState m_screen;
    TargetState m_current;
    std::vector<TargetState> m_targetStack;
    ScissorState m_scissor;
    std::vector<ScissorState> m_scissorStack;
    // Batches since the last flush point (custom command, group, clear, scissor, end of the queue),
    // with their vertices and indices, so one upload serves all of them.
    std::vector<Batch> m_batches;
    std::vector<Vertex> m_batchVertices;
    std::vector<uint16_t> m_batchIndices;
    bool m_executing = false;

    unsigned m_drawnBatches = 0;
    size_t m_drawnVertices = 0;
};

}  // namespace eng
