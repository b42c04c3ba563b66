/*
 * Records draws, clears, scissor changes, callbacks and groups into queues, then plays them back
 * sorted by z, merging neighbouring draws that share a batch key. Recording copies the payload
 * into per-type stores and adds an Entry, a type plus an index, to the queue on top of
 * m_recordStack. execute() walks a queue and recurses into groups, while batchDraw() gathers
 * geometry that flushBatch() uploads and draws. Whatever changes GL state must flush first, or
 * pending draws would land under the new state. m_executing keeps recording and playback apart.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

// Each projection the renderer sets gets a new stamp, so programs resend it only when it changed.
uint64_t s_nextProjectionStamp = 1;

// One quad is four vertices, so a draw of this many quads fills at most one whole batch.
constexpr size_t kMaxQuadsPerDraw = Renderer::kMaxBatchVertices / 4;

// Indices of kMaxQuadsPerDraw quads, each drawn as (bl, br, tl) and (tl, br, tr).
const std::vector<uint16_t>& quadIndices() {
    // Built on first use and then shared. The second quad, for example, gets 4, 5, 6, 6, 5, 7. A
    // prefix of the table serves any smaller number of quads.
    static const std::vector<uint16_t> indices = [] {
        const uint16_t pattern[6] = {0, 1, 2, 2, 1, 3};
        std::vector<uint16_t> out(kMaxQuadsPerDraw * 6);
        for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
            for (size_t k = 0; k < 6; ++k) out[q * 6 + k] = static_cast<uint16_t>(q * 4 + pattern[k]);
        }
        return out;
    }();
    return indices;
}

// Multiplies by a column-major matrix whose translation is in m[12] to m[14]. The bottom row is
// ignored and nothing is divided by w, so only affine transforms come out right; colour and
// texture coordinates are copied as they are.
Vertex transformed(const Vertex& v, const Mat4& t) {
    const float* m = t.m;
    Vertex out = v;
    out.x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
    out.y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
    out.z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14];
    return out;
}

// Halves round away from zero: 10.5 becomes 11 and -10.5 becomes -11.
int roundToInt(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

Renderer::Renderer() {
    GLStateCache::get().invalidate();
    m_defaultProgram = GLProgramCache::getInstance()->getDefaultProgram();
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    // Queue 0 is the main queue, the one render() executes; groups and immediate blocks take the
    // queues after it.
    m_queues.resize(1);
    // Decoders refuse pictures this context could not hold as a texture.
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    // The variable stays 0 if the query yields nothing, and the decoders' limit is then left
    // alone.
    if (maxTextureSize > 0) Image::setMaxDimension(maxTextureSize);
    // Until the first beginFrame, the screen is what is bound now.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    m_screen.framebuffer = GLStateCache::get().getFramebuffer();
    m_screen.viewport = Rect(static_cast<float>(viewport[0]), static_cast<float>(viewport[1]),
                             static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
    // Maps the viewport's own edges to clip space, so one world unit is one pixel until
    // beginFrame() supplies a projection.
    m_screen.projection = Mat4::orthographic(m_screen.viewport.getMinX(), m_screen.viewport.getMaxX(),
                                             m_screen.viewport.getMinY(), m_screen.viewport.getMaxY(), -1024.0f,
                                             1024.0f);
    m_screen.projectionStamp = s_nextProjectionStamp++;
    m_current = m_screen;
}

// Commands still waiting are dropped undrawn, and clearAll() releases the objects they retained.
Renderer::~Renderer() {
    clearAll();
    GLStateCache::get().deleteBuffer(m_vertexBuffer);
    GLStateCache::get().deleteBuffer(m_indexBuffer);
}

// ---- frame ----

void Renderer::beginFrame(const Rect& viewportPixels, const Mat4& projection) {
    GLStateCache& cache = GLStateCache::get();
    m_screen.framebuffer = cache.getFramebuffer();
    m_screen.viewport = viewportPixels;
    m_screen.projection = projection;
    m_screen.projectionStamp = s_nextProjectionStamp++;
    m_current = m_screen;
    applyTarget();
    // The clear below obeys the scissor box, so the test has to be off for the whole framebuffer
    // to be erased.
    cache.setScissor(false, 0, 0, 0, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The counters restart only here, so they add up over every render() and immediate block until
    // the next frame begins.
    m_drawnBatches = 0;
    m_drawnVertices = 0;
}

// Only reports open groups; it neither closes nor draws them.
void Renderer::endFrame() {
    if (getOpenGroupCount() > 0) {
        engineLog("Renderer", "endFrame: " + std::to_string(getOpenGroupCount()) + " group(s) left open");
    }
}

void Renderer::render() {
    if (m_executing) {
        engineLog("Renderer", "render: called while executing; ignored");
        return;
    }
    // With a group still open the queue is kept rather than dropped, so a later render() can draw
    // it once the group is closed.
    if (getOpenGroupCount() > 0) {
        engineLog("Renderer", "render: " + std::to_string(getOpenGroupCount()) + " group(s) still open; not flushed");
        return;
    }
    m_executing = true;
    // Playback starts from the screen target with no scissor, whatever was current before. The
    // screen keeps its stamp, so a program that already holds this projection need not be sent it
    // again.
    m_current = m_screen;
    m_scissor = ScissorState();
    applyTarget();
    applyScissor();
    execute(0);
    // Draws at the end of the queue have no following command to flush them.
    flushBatch();
    m_executing = false;
    // The stores can be emptied only now, because entries refer to them by index throughout
    // execution.
    clearAll();
}

// ---- recording ----

bool Renderer::canRecord(const char* what) const {
    if (!m_executing) return true;
    engineLog("Renderer", std::string(what) + ": commands cannot be recorded while the queue executes; dropped");
    return false;
}

// The index is taken before the payload is appended, so callers pass the store's current size,
// which is the slot the new record will occupy.
void Renderer::addEntry(EntryType type, float globalZ, uint32_t index) {
    m_queues[m_recordStack.back()].push_back(Entry{globalZ, type, index});
}

// Queues beyond m_queueCount stay allocated and are reused, which saves their memory from frame to
// frame. With 3 queues in use out of 5, the call clears and returns number 3 and the count becomes
// 4.
uint32_t Renderer::newQueue() {
    if (m_queueCount == m_queues.size()) m_queues.emplace_back();
    m_queues[m_queueCount].clear();
    return static_cast<uint32_t>(m_queueCount++);
}

void Renderer::retain(Ref* object) {
    // Consecutive commands usually share their texture and program: keep one reference per run.
    if (!object) return;
    // Looks back three places because one command adds at most three objects: texture, program and
    // state. An object missed by this short search is just retained twice, which balances since
    // each entry is released once.
    for (size_t i = m_retained.size(), seen = 0; i > 0 && seen < 3; --i, ++seen) {
        if (m_retained[i - 1] == object) return;
    }
    object->retain();
    m_retained.push_back(object);
}

Renderer::BatchKey Renderer::makeKey(Texture2D* texture, GLProgram* program, ProgramState* state,
                                     const BlendFunc& blend) {
    // A program state brings its own program, which overrides the one in the command; the default
    // applies only when neither is given.
    if (state) {
        program = state->getProgram();
    } else if (!program) {
        program = m_defaultProgram.get();
    }
    retain(texture);
    retain(program);
    retain(state);
    // The key holds bare pointers and a texture name, with 0 for no texture. The references taken
    // above keep the objects alive until clearStores() drops the draws using them.
    return BatchKey{texture ? texture->getName() : 0, program, state, blend};
}

// The record notes where its vertices and indices will start before they are appended. The indices
// stay relative to the draw's own first vertex; batchDraw() shifts them when the draw joins a
// batch.
void Renderer::addDraw(const BatchKey& key, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount, const Mat4* transform, float globalZ, bool quads) {
    DrawRecord draw{key, static_cast<uint32_t>(m_vertices.size()), static_cast<uint32_t>(vertexCount),
                    static_cast<uint32_t>(m_indices.size()), static_cast<uint32_t>(indexCount), quads};
    if (transform) {
        size_t first = m_vertices.size();
        m_vertices.resize(first + vertexCount);
        for (size_t i = 0; i < vertexCount; ++i) m_vertices[first + i] = transformed(vertices[i], *transform);
    } else {
        m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    }
    m_indices.insert(m_indices.end(), indices, indices + indexCount);
    addEntry(EntryType::Draw, globalZ, static_cast<uint32_t>(m_draws.size()));
    m_draws.push_back(draw);
}

void Renderer::addCommand(const QuadCommand& command) {
    // canRecord() is tested last, so an empty command is skipped without a log line.
    if (!command.quads || command.quadCount == 0 || !canRecord("QuadCommand")) return;
    BatchKey key = makeKey(command.texture, command.program, command.programState, command.blend);
    // Larger commands are split so that every draw fits 16-bit indices.
    for (size_t done = 0; done < command.quadCount; done += kMaxQuadsPerDraw) {
        size_t count = std::min(kMaxQuadsPerDraw, command.quadCount - done);
        // Relies on the four vertices of a Quad lying in a row as bl, br, tl, tr, and on quads
        // being contiguous. Each piece numbers its vertices from 0 again, so the same index table
        // serves all of them. The pieces share one z, and the stable sort keeps them in order.
        addDraw(key, &command.quads[done].bl, count * 4, quadIndices().data(), count * 6, command.transform,
                command.globalZ, true);
    }
}

void Renderer::addCommand(const TrianglesCommand& command) {
    if (!command.vertices || command.vertexCount == 0 || !command.indices || command.indexCount == 0) return;
    if (!canRecord("TrianglesCommand")) return;
    // Every index must name one of the command's own vertices: with 4 vertices, an index of 4
    // fails. Otherwise it would reach into a neighbouring draw's vertices once batched.
    bool indicesInRange = std::all_of(command.indices, command.indices + command.indexCount,
                                      [&](uint16_t index) { return index < command.vertexCount; });
    // Unlike quads, triangles are not split: a command that is too large, or whose index count is
    // not a multiple of three, is dropped whole.
    if (command.vertexCount > kMaxBatchVertices || command.indexCount % 3 != 0 || !indicesInRange) {
        engineLog("Renderer", "TrianglesCommand: " + std::to_string(command.vertexCount) + " vertices and " +
                                  std::to_string(command.indexCount) + " indices cannot be drawn; dropped");
        return;
    }
    BatchKey key = makeKey(command.texture, command.program, command.programState, command.blend);
    addDraw(key, command.vertices, command.vertexCount, command.indices, command.indexCount, command.transform,
            command.globalZ, false);
}

void Renderer::addCommand(const CustomCommand& command) {
    if (!command.func || !canRecord("CustomCommand")) return;
    addEntry(EntryType::Custom, command.globalZ, static_cast<uint32_t>(m_customs.size()));
    m_customs.push_back(command.func);
}

void Renderer::pushGroupRecord(float globalZ, bool hasTarget, const RenderTarget& target) {
    if (!canRecord("pushGroup")) return;
    uint32_t queue = newQueue();
    // The entry must go in before the new queue is pushed, so that it lands in the parent's queue.
    // From the push on, commands go to the group's own queue.
    addEntry(EntryType::Group, globalZ, static_cast<uint32_t>(m_groups.size()));
    m_groups.push_back(GroupRecord{queue, hasTarget, target});
    m_recordStack.push_back(queue);
}

void Renderer::pushGroup(float globalZ) { pushGroupRecord(globalZ, false, RenderTarget()); }

void Renderer::pushRenderTargetGroup(float globalZ, const RenderTarget& target) {
    pushGroupRecord(globalZ, true, target);
}

void Renderer::popGroup() {
    // The floor is the depth that must remain: the main queue, or inside an immediate block the
    // queues below it plus the block's own. A block begun at depth 1 has a floor of 2, so
    // popGroup() cannot close the block or a group outside it.
    size_t floor = m_immediateMarks.empty() ? 1 : m_immediateMarks.back().recordDepth + 1;
    if (m_recordStack.size() <= floor) {
        engineLog("Renderer", "popGroup: no group is open");
        return;
    }
    m_recordStack.pop_back();
}

void Renderer::addClear(float globalZ, const ClearRequest& request) {
    if (!canRecord("addClear")) return;
    addEntry(EntryType::Clear, globalZ, static_cast<uint32_t>(m_clears.size()));
    m_clears.push_back(request);
}

void Renderer::addScissorBegin(float globalZ, const Rect& boxPixels, bool intersectWithCurrent) {
    if (!canRecord("addScissorBegin")) return;
    addEntry(EntryType::ScissorBegin, globalZ, static_cast<uint32_t>(m_scissors.size()));
    m_scissors.push_back(ScissorRecord{boxPixels, intersectWithCurrent});
}

void Renderer::addScissorEnd(float globalZ) {
    if (canRecord("addScissorEnd")) addEntry(EntryType::ScissorEnd, globalZ, 0);
}

void Renderer::beginImmediate() {
    if (!canRecord("beginImmediate")) return;
    // The mark is taken before the block's queue is made, so dropping back to it drops the queue too.
    Mark mark = currentMark();
    mark.queue = newQueue();
    // Marks form a stack, so immediate blocks can nest, and each one cuts the stores back to its
    // own start.
    m_immediateMarks.push_back(mark);
    m_recordStack.push_back(mark.queue);
}

void Renderer::endImmediate() {
    if (m_immediateMarks.empty()) {
        engineLog("Renderer", "endImmediate: no immediate block is open");
        return;
    }
    Mark mark = m_immediateMarks.back();
    // Without open groups the stack is exactly one deeper than at the mark, the extra one being
    // the block's queue. Resizing it below closes forgotten groups as well.
    if (m_recordStack.size() != mark.recordDepth + 1) {
        engineLog("Renderer", "endImmediate: " + std::to_string(m_recordStack.size() - mark.recordDepth - 1) +
                                  " group(s) left open; closed");
    }
    m_recordStack.resize(mark.recordDepth);
    m_immediateMarks.pop_back();
    if (!m_executing) {
        m_executing = true;
        // The block draws to the screen target with a fresh scissor; the saved target and scissor
        // are then put back in the members and in GL.
        TargetState saved = m_current;
        ScissorState savedScissor = m_scissor;
        m_current = m_screen;
        m_scissor = ScissorState();
        execute(mark.queue);
        flushBatch();
        m_current = saved;
        m_scissor = savedScissor;
        applyTarget();
        applyScissor();
        m_executing = false;
    } else {
        engineLog("Renderer", "endImmediate: called while executing; dropped");
    }
    // Removes just what the block recorded; commands recorded before it stay queued for render().
    clearStores(mark);
}

// Notes the size of every store. Since recording only appends, cutting back to these sizes undoes
// everything recorded after the mark.
Renderer::Mark Renderer::currentMark() const {
    Mark mark;
    mark.queues = m_queueCount;
    mark.draws = m_draws.size();
    mark.vertices = m_vertices.size();
    mark.indices = m_indices.size();
    mark.customs = m_customs.size();
    mark.groups = m_groups.size();
    mark.clears = m_clears.size();
    mark.scissors = m_scissors.size();
    mark.retained = m_retained.size();
    mark.recordDepth = m_recordStack.size();
    return mark;
}

void Renderer::clearAll() {
    // Queue 0 is emptied by hand because clearStores() only lowers the queue count and does not
    // touch the entries.
    m_queues[0].clear();
    m_recordStack.resize(1);
    clearStores(Mark());
}

void Renderer::clearStores(const Mark& mark) {
    m_queueCount = mark.queues;
    m_draws.resize(mark.draws);
    m_vertices.resize(mark.vertices);
    m_indices.resize(mark.indices);
    m_customs.resize(mark.customs);
    m_groups.resize(mark.groups);
    m_clears.resize(mark.clears);
    m_scissors.resize(mark.scissors);
    // The references past the mark are released after the draws that relied on them are gone, and
    // before the list itself is shortened.
    for (size_t i = mark.retained; i < m_retained.size(); ++i) m_retained[i]->release();
    m_retained.resize(mark.retained);
}

// ---- execution ----

void Renderer::sortQueue(std::vector<Entry>& entries) {
    auto byZ = [](const Entry& a, const Entry& b) { return a.globalZ < b.globalZ; };
    // The sort has to be stable so that equal z keeps the order of recording: z values 0, 1, 0
    // play as first, third, second. A queue recorded in order skips the sort.
    if (!std::is_sorted(entries.begin(), entries.end(), byZ)) std::stable_sort(entries.begin(), entries.end(), byZ);
}

// Each queue is sorted by itself, so a group's contents order only among themselves and the group
// takes one place in its parent by its own z.
void Renderer::execute(uint32_t queue) {
    sortQueue(m_queues[queue]);
    // Indexing, not iterators: nothing records during execution, but a reference to the queue
    // must not be held across nested groups that touch m_queues.
    for (size_t i = 0; i < m_queues[queue].size(); ++i) {
        const Entry entry = m_queues[queue][i];
        switch (entry.type) {
            case EntryType::Draw:
                batchDraw(m_draws[entry.index]);
                break;
            case EntryType::Custom:
                // The callback may issue GL calls of its own, so the draws recorded before it must
                // reach GL first.
                flushBatch();
                m_customs[entry.index]();
                break;
            case EntryType::Group: {
                flushBatch();
                const GroupRecord group = m_groups[entry.index];
                if (group.hasTarget) beginTarget(group.target);
                execute(group.queue);
                // The group's last draws must go out while its target is still bound. A group
                // without a target flushes too, so draws never merge across its border.
                flushBatch();
                if (group.hasTarget) endTarget();
                break;
            }
            case EntryType::Clear: {
                flushBatch();
                const ClearRequest& clear = m_clears[entry.index];
                glClearColor(clear.color.r, clear.color.g, clear.color.b, clear.color.a);
                glClearDepthf(clear.depth);
                glClearStencil(clear.stencil);
                // Acts on the current target and within the current scissor box, if one is
                // enabled.
                glClear(clear.mask);
                break;
            }
            case EntryType::ScissorBegin: {
                flushBatch();
                const ScissorRecord& record = m_scissors[entry.index];
                m_scissorStack.push_back(m_scissor);
                Rect box = record.box;
                if (record.intersect && m_scissor.enabled) {
                    // A nested box can only shrink the outer one: x from 0 to 100 with x from 50
                    // to 150 leaves 50 to 100. Boxes that do not meet give a default Rect, with
                    // the scissor test still enabled.
                    box = m_scissor.box.intersectsRect(box) ? m_scissor.box.intersection(box) : Rect();
                }
                m_scissor = ScissorState{true, box};
                applyScissor();
                break;
            }
            case EntryType::ScissorEnd:
                flushBatch();
                if (m_scissorStack.empty()) {
                    // An end with nothing saved simply turns the scissor off.
                    m_scissor = ScissorState();
                } else {
                    m_scissor = m_scissorStack.back();
                    m_scissorStack.pop_back();
                }
                applyScissor();
                break;
        }
    }
}

// The old scissor is saved and switched off because its box is in the pixels of the previous
// target. The new projection gets its own stamp so that programs resend it.
void Renderer::beginTarget(const RenderTarget& target) {
    m_targetStack.push_back(m_current);
    m_scissorStack.push_back(m_scissor);
    m_current.framebuffer = target.framebuffer;
    m_current.viewport = Rect(0.0f, 0.0f, static_cast<float>(target.width), static_cast<float>(target.height));
    m_current.projection = target.projection;
    m_current.projectionStamp = s_nextProjectionStamp++;
    m_scissor = ScissorState();
    applyTarget();
    applyScissor();
}

void Renderer::endTarget() {
    assert(!m_targetStack.empty() && "render target groups are balanced by construction");
    m_current = m_targetStack.back();
    m_targetStack.pop_back();
    m_scissor = m_scissorStack.back();
    m_scissorStack.pop_back();
    // The restored projection may equal a program's last one by value but not by stamp; a fresh
    // stamp keeps the rule simple: every target switch resends.
    m_current.projectionStamp = s_nextProjectionStamp++;
    applyTarget();
    applyScissor();
}

void Renderer::applyTarget() {
    GLStateCache& cache = GLStateCache::get();
    cache.bindFramebuffer(m_current.framebuffer);
    const Rect& v = m_current.viewport;
    cache.setViewport(roundToInt(v.origin.x), roundToInt(v.origin.y), roundToInt(v.size.width),
                      roundToInt(v.size.height));
}

void Renderer::applyScissor() {
    const Rect& b = m_scissor.box;
    GLStateCache::get().setScissor(m_scissor.enabled, roundToInt(b.origin.x), roundToInt(b.origin.y),
                                   roundToInt(b.size.width), roundToInt(b.size.height));
}

// A draw joins only the last batch, never an earlier one, since that would change the order of
// drawing.
void Renderer::batchDraw(const DrawRecord& draw) {
    // Merge with the last batch when the state matches and the indices still fit, else start a new one.
    if (m_batches.empty() || !(draw.key == m_batches.back().key) ||
        m_batches.back().vertexCount + draw.vertexCount > kMaxBatchVertices) {
        m_batches.push_back(Batch{draw.key, static_cast<uint32_t>(m_batchVertices.size()), 0,
                                  static_cast<uint32_t>(m_batchIndices.size()), 0, true});
    }
    Batch& batch = m_batches.back();
    if (draw.quads && batch.quads) {
        // Quads after quads: their indices are the next stretch of the quad pattern.
        const uint16_t* pattern = quadIndices().data() + batch.vertexCount / 4 * 6;
        m_batchIndices.insert(m_batchIndices.end(), pattern, pattern + draw.indexCount);
    } else {
        // One draw of free triangles makes the batch mixed, so later quads in it must shift their
        // own indices too. With 10 vertices in the batch, a draw's index 2 becomes 12.
        batch.quads = false;
        for (uint32_t i = 0; i < draw.indexCount; ++i) {
            m_batchIndices.push_back(static_cast<uint16_t>(batch.vertexCount + m_indices[draw.firstIndex + i]));
        }
    }
    m_batchVertices.insert(m_batchVertices.end(), m_vertices.begin() + draw.firstVertex,
                           m_vertices.begin() + draw.firstVertex + draw.vertexCount);
    batch.vertexCount += draw.vertexCount;
    batch.indexCount += draw.indexCount;
}

// All waiting batches share one vertex and one index upload, and each is then drawn from its own
// offset. Emptying the lists afterwards makes a second flush do nothing.
void Renderer::flushBatch() {
    if (m_batches.empty()) return;
    GLStateCache& cache = GLStateCache::get();
    cache.bindArrayBuffer(m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_batchVertices.size() * sizeof(Vertex)),
                 m_batchVertices.data(), GL_STREAM_DRAW);
    cache.bindElementArrayBuffer(m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_batchIndices.size() * sizeof(uint16_t)),
                 m_batchIndices.data(), GL_STREAM_DRAW);
    // Attributes are enabled every flush: custom commands may have used them for their own data.
    glEnableVertexAttribArray(GLProgram::kAttribPosition);
    glEnableVertexAttribArray(GLProgram::kAttribColor);
    glEnableVertexAttribArray(GLProgram::kAttribTexCoord);
    for (const Batch& batch : m_batches) drawBatch(batch);
    m_batches.clear();
    m_batchVertices.clear();
    m_batchIndices.clear();
}

void Renderer::drawBatch(const Batch& batch) {
    GLStateCache& cache = GLStateCache::get();
    const BatchKey& key = batch.key;
    if (!key.program) {
        engineLog("Renderer", "no program to draw with; batch dropped");
        return;
    }
    if (key.programState) {
        key.programState->apply();
    } else {
        key.program->use();
    }
    // Uniforms go to the program in use, so this must follow apply() or use().
    key.program->applyProjection(m_current.projection, m_current.projectionStamp);
    cache.bindTexture2D(0, key.texture);
    cache.setBlendFunc(key.blend);

    // GLES2 has no base vertex: the pointers move to the batch's first vertex instead.
    const GLsizei stride = sizeof(Vertex);
    // With a buffer bound, the pointer argument is a byte offset. A batch whose firstVertex is 100
    // starts 100 strides in, so its index 0 reads vertex 100 and its 16-bit indices can begin at
    // 0.
    const char* base = reinterpret_cast<const char*>(static_cast<size_t>(batch.firstVertex) * sizeof(Vertex));
    glVertexAttribPointer(GLProgram::kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(Vertex, x));
    // The colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(GLProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(Vertex, color));
    glVertexAttribPointer(GLProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(Vertex, u));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint16_t)));

    ++m_drawnBatches;
    m_drawnVertices += batch.vertexCount;
}

}  // namespace eng
