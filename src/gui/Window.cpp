/*
 * Gives a window its content pane and passes showing and hiding on to the root, which does the
 * work. Being shown is not stored: it is read from whether the parent is the root.
 */
#include "gui/Window.h"

#include <utility>

#include "gui/Painter.h"
#include "gui/Root.h"

namespace gui {

namespace {
const Color kModalShade{0, 0, 0, 0.45f};
}

Window::Window() {
    SetOpaque(false);
}

Window::~Window() {
    // The keeper would otherwise go on pointing at a destroyed window.
    if (_keeper)
        _keeper->Forget();
}

void Window::SetContentPane(std::unique_ptr<Component> pane) {
    // _pane is already null while the old pane is removed; the pane is destroyed at the end of
    // this statement.
    if (_pane)
        std::unique_ptr<Node> old = RemoveChild(std::exchange(_pane, nullptr));
    if (!pane)
        return;
    _pane = pane.get();
    // Only a window without a size takes the pane's; otherwise it keeps its own.
    if (width() == 0 && height() == 0)
        SetSize(_pane->width(), _pane->height());
    AddChild(std::move(pane));
}

void Window::Show() {
    Root::I().ShowWindow(this);
}

void Window::Hide() {
    Root::I().HideWindow(this);
}

void Window::HideImmediately() {
    Root::I().HideWindowImmediately(this);
}

bool Window::isShowing() const {
    return parent() == &Root::I();
}

void Window::BringToFront() {
    if (Node* p = parent())
        p->SetChildIndex(this, p->numChildren() - 1);
}

void Window::Center() {
    const Root& root = Root::I();
    SetXY((root.width() - width()) * 0.5f, (root.height() - height()) * 0.5f);
}

bool Window::HitTestLocal(glm::vec2 local) const {
    // A modal window claims every point, even outside its box.
    return _modal || Component::HitTestLocal(local);
}

void Window::Draw(Painter& painter, const Affine&, float alpha, bool) {
    if (!_modal)
        return;
    int w = 0, h = 0;
    // The shade covers the whole render output, whatever the window's place or size, and fades
    // with the window: alpha 0.5 gives 0.225.
    SDL_GetRendererOutputSize(painter.renderer(), &w, &h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // One outline: two triangles filled apart would leave a line along their diagonal.
    const std::vector<glm::vec2> frame{{0, 0}, {fw, 0}, {fw, fh}, {0, fh}};
    painter.FillTriangles(frame, {0, 1, 2, 0, 2, 3}, kModalShade.WithAlpha(kModalShade.a * alpha),
                          frame);
}

}  // namespace gui
