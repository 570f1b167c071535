#pragma once
// Shared pieces of the window tests: a working folder per test function, an
// answer for the next modal dialog, and a recording stand-in page.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/workspace.h"
#include "pages/abstrinspara.h"

namespace pralvex::test {

// Runs every test function in a fresh, empty working folder, so the window
// reads and writes an insFile.bin of its own.
class WorkDir {
  public:
    WorkDir() : previous(QDir::currentPath()) {
        QVERIFY(dir.isValid());
        QDir::setCurrent(dir.path());
    }
    ~WorkDir() { QDir::setCurrent(previous); }
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }

  private:
    QString previous;
    QTemporaryDir dir;
};

// Acts on the next modal dialog as soon as it is shown, from inside its
// event loop; given several actions, on the next dialogs in turn, one
// action each (a dialog and the question that follows it).
class ModalAnswer {
  public:
    explicit ModalAnswer(std::function<void(QWidget*)> act)
        : ModalAnswer(std::vector<std::function<void(QWidget*)>>{std::move(act)}) {}
    explicit ModalAnswer(std::vector<std::function<void(QWidget*)>> acts)
        : actions(std::move(acts)) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || count >= actions.size()) return;
            const std::function<void(QWidget*)> act = actions[count++];
            if (count == actions.size()) {
                timer.stop();
                answered = true;
            }
            act(modal);
        });
        timer.start();
    }
    bool answered = false; // every action has run
    std::size_t count = 0; // actions run so far

  private:
    std::vector<std::function<void(QWidget*)>> actions;
    QTimer timer;
};

// Answers a Yes/No message box, noting its title, text and detail.
struct QuestionSeen {
    bool asked = false;
    QString title, text, detail;
    bool noIsDefault = false;
};
inline std::function<void(QWidget*)> answerQuestion(bool yes, QuestionSeen& seen) {
    return [yes, &seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY2(box, "a question was expected");
        seen.asked = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.detail = box->informativeText();
        seen.noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    };
}

// The row of the page's table whose header reads `label`; -1 when none.
inline int rowOf(AbstrInsPara* page, const QString& label) {
    QTableWidget* t = page->table();
    for (int i = 0; i < t->rowCount(); ++i)
        if (t->verticalHeaderItem(i) && t->verticalHeaderItem(i)->text() == label) return i;
    return -1;
}

template <class W> W* cell(AbstrInsPara* page, const QString& label) {
    const int row = rowOf(page, label);
    return row < 0 ? nullptr : qobject_cast<W*>(page->table()->cellWidget(row, 0));
}

// Types a text into a row's editor and leaves the field.
inline void typeInto(AbstrInsPara* page, const QString& label, const QString& text) {
    auto* e = cell<QLineEdit>(page, label);
    QVERIFY2(e, qPrintable(label));
    e->setText(text);
    emit e->editingFinished();
}

// The side-data button (contour, point list or text) of the page's table:
// the last button among its rows, none when the page shows none.
inline QPushButton* sideDataButton(AbstrInsPara* page) {
    QPushButton* btn = nullptr;
    for (int r = 0; r < page->table()->rowCount(); ++r)
        if (auto* b = qobject_cast<QPushButton*>(page->table()->cellWidget(r, 0))) btn = b;
    return btn;
}

// What the stand-in pages did, in order.
struct PageLog {
    QStringList calls; // QStringList so a failed comparison prints both lists
    int alive = 0;
    QStringList messages; // what checkParams reports
    QStringList program;  // what checkParams appends to the NC lines
    bool hasErrors = false;
    void clear() { *this = PageLog{}; }
    int count(const char* call) const {
        return static_cast<int>(calls.count(QString::fromLatin1(call)));
    }
};
inline PageLog pageLog;

// Stands in for a kind's parameter page: records every operation, and
// "edits" its record on each store so a lost store shows in the state file.
class StubPage : public AbstrInsPara {
  public:
    StubPage(InsKind k, QWidget* parent, Workspace& w, int n)
        : AbstrInsPara(parent), kind(k), ws(w), objNo(n) {
        ++pageLog.alive;
    }
    ~StubPage() override { --pageLog.alive; }

    void buildPage(int n) override {
        page = n;
        pageLog.calls << QStringLiteral("build%1").arg(n);
    }
    void storePage() override {
        pageLog.calls << "store";
        if (kind == kMaterial)
            ws.mtrl.Width = 77.0;
        else if (kind == kRectPocket)
            ws.rec<kRectPocket>(objNo).CenterX = 12.5;
    }
    QStringList checkParams(bool& hasErrors, QStringList& ncLines, int mode) override {
        ncLines << pageLog.program;
        pageLog.calls << QStringLiteral("check%1").arg(mode);
        hasErrors = pageLog.hasErrors;
        return pageLog.messages;
    }
    void drawPreview() override { pageLog.calls << "preview"; }
    void copySideList(int n) override { pageLog.calls << QStringLiteral("copyList%1").arg(n); }
    void copySideText(int n) override { pageLog.calls << QStringLiteral("copyText%1").arg(n); }
    void ParaEnable(bool isEnable) override {
        pageLog.calls << (isEnable ? "enable" : "disable");
        AbstrInsPara::ParaEnable(isEnable);
    }

    InsKind kind;
    Workspace& ws;
    int objNo;
};

inline AbstrInsPara* stubFactory(InsKind kind, QWidget* parent, Workspace& ws, int objNo) {
    if (kind < 0 || kind > 25) return nullptr;
    return new StubPage(kind, parent, ws, objNo);
}

// The state file in the current folder, or an empty array when there is none.
inline QByteArray stateFileBytes() {
    QFile f(QString::fromLatin1(kStateFileName));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline QByteArray bytesOf(const Workspace& ws) {
    return QByteArray(reinterpret_cast<const char*>(&ws), static_cast<qsizetype>(sizeof ws));
}

} // namespace pralvex::test
