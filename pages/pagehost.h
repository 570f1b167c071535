#pragma once
// What a parameter page needs of the window it is shown in. The main window
// implements it; a page finds it as the window its parent widget belongs to
// (PageHost::of), so a page made without one (a stand-in, a test) simply has
// no object view to fill. Every widget is handed over by its type: renaming
// a widget of the window's form breaks the build, not the page.

class QLabel;
class QObject;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace pralvex {

class PageHost {
  public:
    // The object view's captions: the kind's name, the object's code ("B-2",
    // hidden for the material), the page's name ("Geometry", "Cuboid") and
    // the tool diameter of the manufacturing page.
    virtual QLabel* objectNameLabel() const = 0;
    virtual QLabel* objectCodeLabel() const = 0;
    virtual QLabel* pageNameLabel() const = 0;
    virtual QLabel* toolLabel() const = 0;
    // The sketch of the kind's page and the stack that shows either it
    // (index 0) or the preview area (index 1).
    virtual QLabel* sketchLabel() const = 0;
    virtual QStackedWidget* sketchStack() const = 0;
    // The preview area: a page puts its preview view in this layout.
    virtual QVBoxLayout* previewLayout() const = 0;
    // Lets the window's Escape filter watch a page's view or dialog, so
    // Escape neither closes the dialog nor reaches the window. The window
    // keeps the filter; the target only refers to it.
    virtual void installEscapeFilter(QObject* target) const = 0;

    // The host of the window `w` sits in; nullptr when that window is none.
    static PageHost* of(const QWidget* w);

  protected:
    PageHost() = default;
    PageHost(const PageHost&) = default;
    PageHost& operator=(const PageHost&) = default;
    ~PageHost() = default;
};

} // namespace pralvex
