#include "app/fieldinput.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace pralvex {

namespace {

// Owned by the widget it watches, so it goes with it.
class FieldInputFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                // A table hands the focus to the editor of its new current
                // cell without a reason (OtherFocusReason): that is the Tab
                // of a table. Mouse, window and popup focus keep the cursor.
                switch (static_cast<QFocusEvent*>(event)->reason()) {
                case Qt::TabFocusReason:
                case Qt::BacktabFocusReason:
                case Qt::ShortcutFocusReason:
                case Qt::OtherFocusReason:
                    edit->selectAll();
                    break;
                default:
                    break;
                }
            }
            break;
        case QEvent::Wheel:
            if (auto* box = qobject_cast<QComboBox*>(watched); box && !box->hasFocus()) {
                // Not the box's: ignored, the event travels on to the parent
                // (the table's viewport), which scrolls.
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void selectTextOnKeyboardEntry(QLineEdit* edit) {
    if (edit) edit->installEventFilter(new FieldInputFilter(edit));
}

void wheelOnlyWhenFocused(QComboBox* box) {
    if (!box) return;
    // The wheel alone must not give it the focus either.
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(new FieldInputFilter(box));
}

} // namespace pralvex
