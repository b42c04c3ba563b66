// GXCanvas: the undo stack of whole pictures.

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "game/painting/GXCanvas.h"
#include "game/platform/GXLog.h"

void GXCanvas::setEnableUndo(bool enable, int limit, std::vector<eng::RefPtr<eng::Image>>* images) {
    // The old stack goes in both cases and no handler is told.
    undoImages.clear();
    m_undoEnabled = enable;
    if (!enable) return;
    if (limit < 1) {
        gxLog("setEnableUndo", "the limit must be at least 1:", limit);
        limit = 1;
    }
    undoLimit = limit;
    // Copies the references, so the pictures are shared with the caller's vector. More of them
    // than the limit are accepted here and trimmed by the next pushUndo.
    if (images) undoImages = *images;
}

void GXCanvas::pushUndo() {
    if (!m_undoEnabled) return;
    flushRenderer();  // the picture as the strokes so far left it
    eng::RefPtr<eng::Image> image = m_canvasRender->newImage(false);
    if (!image) {
        gxLog("pushUndo", "get render image failed.");
        return;
    }
    // Checked only once the new picture exists, so a failed read costs no old one.
    const bool dropOldest = int(undoImages.size()) >= undoLimit;
    if (dropOldest) {
        // Makes room for exactly one more. A full stack loses one picture; five adopted pictures
        // with a limit of 3 lose 5 - 3 + 1 = 3, and the push brings the count back to 3.
        undoImages.erase(undoImages.begin(), undoImages.begin() + (int(undoImages.size()) - undoLimit + 1));
        gxLog("pushUndo", "pop first:", int(undoImages.size()));
    }
    undoImages.push_back(image);
    doEventUndoChanged(dropOldest ? UndoPushedDroppedOldest : UndoPushed);
    gxLog("pushUndo", "push undo:", int(undoImages.size()));
}

bool GXCanvas::undo() {
    if (undoImages.empty()) return false;
    gxLog("undo", "undo:", int(undoImages.size()));
    flushRenderer();  // queued strokes must not land on the restored picture
    eng::Texture2D* texture = m_canvasRender->getTexture();
    texture->updateWithImage(undoImages.back().get());
    texture->setAntiAliasTexParameters();
    m_canvasRender->reattach();
    // The picture is released only after its pixels are in the texture, and before the handler
    // runs, so isUndoAble already gives the new answer there. Nothing is kept for a redo.
    undoImages.pop_back();
    doEventUndoChanged(UndoRestored);
    return true;
}

void GXCanvas::clearUndo(bool notify) {
    undoImages.clear();
    if (notify) doEventUndoChanged(UndoCleared);
}

void GXCanvas::releaseUndoTextures() {
    clearUndo(false);
}

void GXCanvas::doEventUndoChanged(CanvasUndoType type) {
    if (m_onUndoChanged) m_onUndoChanged(this, type);
}
