/*
 * Implements the shared parameter-page framework: the constructor builds the form and, when the
 * page has a host window, fills that window's object view (preview, name, code, sketch, page
 * title, tool label); buildPage moves between pages; the factories make editors with one shared
 * font, colour and input pattern. Fonts and label colour are static members, so every page
 * construction resets them for all pages. The side editors go first through process-wide hooks
 * kept in function-local statics; when a hook is unset, the page opens its own contour or text
 * dialog, made on first use and reused until the page is deleted.
 */
#include "pages/abstrinspara.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "app/fieldinput.h"
#include "app/vocabulary.h"
#include "editors/cntreditor.h"
#include "editors/streditor.h"
#include "model/numfmt.h"
#include "pages/pagehost.h"
#include "simu/inssimu.h"
#include "ui_abstrinspara.h"

namespace pralvex {

namespace {

// Dark-blue background with white text, applied to every editor, option box and side button.
const char* const kEditorStyle = "background-color: rgb(0, 0, 127);\ncolor: rgb(255, 255, 255);";
constexpr int kToolLabelWidth = 170; // vertical header: the row labels
// Indexes of the host's sketch stack: machining kinds show the sketch picture, the other kinds
// show the preview.
constexpr int kSketchPage = 0;
constexpr int kPreviewPage = 1;

// Editor patterns: digits with at most one point; the signed form also a
// leading minus; whole numbers digits only. Compiled once for the run.
const QRegularExpression& realPattern() {
    // A digit is required before any point, so ".5" does not match while "5." does.
    static const QRegularExpression re(QStringLiteral("^[0-9]+\\.?[0-9]*$"));
    return re;
}
const QRegularExpression& signedRealPattern() {
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+\\.?[0-9]*$"));
    return re;
}
const QRegularExpression& intPattern() {
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re;
}

// Kind as two digits, then the page: kind 7, page 1 gives ":/img/PRALVEX/P07_1.png".
QString sketchName(InsKind kind, int page) {
    return QString::asprintf(":/img/PRALVEX/P%02d_%d.png", kind, page);
}

// One hook per process, shared by every page; the static setters replace it.
AbstrInsPara::PointListEditor& pointListEditor() {
    static AbstrInsPara::PointListEditor editor;
    return editor;
}
AbstrInsPara::TextEditor& textEditor() {
    static AbstrInsPara::TextEditor editor;
    return editor;
}

} // namespace

QFont AbstrInsPara::labelFont;
QFont AbstrInsPara::editFont;
QColor AbstrInsPara::labelColor;

// ---- FltLineEdit ----------------------------------------------------------

FltLineEdit::FltLineEdit(int d, QWidget* parent) : QLineEdit(parent), digits(d) {
    connect(this, &QLineEdit::editingFinished, this, &FltLineEdit::fixDigit);
}

void FltLineEdit::fixDigit() {
    // The decimals are clamped to 1..5 before the text is rewritten: digits 0 gives one decimal, 7
    // gives five.
    const int d = digits < 1 ? 1 : (digits > 5 ? 5 : digits);
    const double v = lenientReal(text().toStdString());
    setText(QString::fromStdString(formatFixed(v, d)));
}

// ---- construction ---------------------------------------------------------

AbstrInsPara::AbstrInsPara(QWidget* parent) : QWidget(parent), ui(new Ui::AbstrInsPara) {
    ui->setupUi(this);
    ui->paraTable->verticalHeader()->setFixedWidth(kToolLabelWidth);
}

AbstrInsPara::AbstrInsPara(QWidget* parent, Workspace& w, InsKind k, int objNo)
    : AbstrInsPara(parent) {
    // A null host is allowed; then the page gets no preview and touches no object view.
    host = PageHost::of(parent);
    ws = &w;
    kind = k;
    page = 0;
    objNoOfPage = 0;
    pathEstimate = 0;
    // The unit is taken once, so a page keeps the decimals it was built with.
    unitFlag = w.unitInch;

    if (host) {
        QVBoxLayout* simLayout = host->previewLayout();
        previewView = new InsSimu(simLayout->parentWidget());
        simLayout->addWidget(previewView);
        previewView->setStock(w.mtrl);
        host->installEscapeFilter(previewView);

        host->objectNameLabel()->setText(kindName(k));
        QLabel* codeLbl = host->objectCodeLabel();
        // Non-machining kinds (the material) hide the code label and show the preview instead of a
        // sketch.
        if (isMachiningKind(k)) {
            codeLbl->show();
            codeLbl->setText(QString::fromStdString(objectCode(k, objNo)));
            host->sketchStack()->setCurrentIndex(kSketchPage);
            host->sketchLabel()->setPixmap(QPixmap(sketchName(k, 0)));
            host->pageNameLabel()->setText(vocabulary().pageNames.value(0));
        } else {
            codeLbl->hide();
            host->sketchStack()->setCurrentIndex(kPreviewPage);
        }
        // buildPage shows the tool label again, but only on page 1.
        host->toolLabel()->hide();
    }
    // objNoOfPage stays 0 for non-machining kinds.
    if (isMachiningKind(k)) objNoOfPage = objNo;
    ui->paraTable->setRowCount(0);

    labelFont = QFont(QStringLiteral("Consolas"), 14);
    labelFont.setBold(true);
    editFont = labelFont;
    labelColor = QColor(0, 0, 127);
}

AbstrInsPara::~AbstrInsPara() {
    // The kind's own clearCells has run in its destructor; what is left in the
    // table goes with the form.
    delete previewView;
    delete strEditor;
    delete cntrEditor;
    delete ui;
}

QTableWidget* AbstrInsPara::table() const {
    return ui->paraTable;
}

// ---- pages ----------------------------------------------------------------

void AbstrInsPara::buildPage(int n) {
    // Editors are read back into the record before they are removed, so values typed on the page
    // being left are kept; the first build finds no rows and skips this.
    if (ui->paraTable->rowCount() > 0) {
        storePage();
        clearCells();
        ui->paraTable->setRowCount(0);
    }
    // The page number is set even for a bare page or one without a host, so currentPage always
    // follows the last request.
    page = n;
    if (kind < 0) return;
    if (!host) return;
    if (isMachiningKind(kind)) {
        host->sketchLabel()->setPixmap(QPixmap(sketchName(kind, n)));
        host->pageNameLabel()->setText(vocabulary().pageNames.value(n));
        host->toolLabel()->setVisible(n == 1);
    } else {
        host->pageNameLabel()->setText(vocabulary().shapeNames.value(n));
    }
}

void AbstrInsPara::clearCells() {
    QTableWidget* t = ui->paraTable;
    // Only column 0 holds editors; removing a cell widget deletes it, and the row labels remain.
    for (int row = 0; row < t->rowCount(); ++row)
        t->removeCellWidget(row, 0);
}

void AbstrInsPara::ParaEnable(bool isEnable) {
    ui->paraTable->setEnabled(isEnable);
}

void AbstrInsPara::toolNoChanged() {
    showToolDiameter(currentTool());
}

void AbstrInsPara::showToolDiameter(int toolNo) {
    // With no workspace the label shows a diameter of 0; a radius of 3 on a metric page shows
    // "ToolD: 6.000".
    const double r = ws ? ws->toolRadius(toolNo) : 0.0;
    const QString text = QCoreApplication::translate("AbstrInsPara", "ToolD: ") +
                         QString::fromStdString(formatFixed(2.0 * r, unitFlag ? 4 : 3));
    if (host) host->toolLabel()->setText(text);
}

void AbstrInsPara::styleRowHeaders() {
    QTableWidget* t = ui->paraTable;
    for (int row = 0; row < t->rowCount(); ++row) {
        // A row without a header item is skipped.
        QTableWidgetItem* item = t->verticalHeaderItem(row);
        if (!item) continue;
        item->setSizeHint(QSize(150, 36));
        item->setFont(labelFont);
        item->setForeground(labelColor);
    }
}

// ---- editor factories -----------------------------------------------------

QString AbstrInsPara::realText(double value) const {
    return QString::fromStdString(formatFixed(value, unitFlag ? 4 : 3));
}

QString AbstrInsPara::feedText(double value) {
    // Truncated toward zero and written without going through an int, so a
    // huge value cannot overflow on its way to the editor.
    return QString::fromStdString(formatFixed(std::trunc(value), 0));
}

QString AbstrInsPara::pointCaption(int n) {
    // The template is translated first, then its literal "%d" is replaced: n = 12 gives
    // "12-Point".
    QString caption = QCoreApplication::translate("AbstrInsPara", "%d-Point");
    return caption.replace(QLatin1String("%d"), QString::number(n));
}

FltLineEdit* AbstrInsPara::realEdit(double value) const {
    // The validator is parented to the editor and goes with it; this pattern has no minus sign.
    auto* e = new FltLineEdit(unitFlag ? 4 : 3);
    e->setText(realText(value));
    e->setValidator(new QRegularExpressionValidator(realPattern(), e));
    e->setFont(editFont);
    e->setStyleSheet(QString::fromLatin1(kEditorStyle));
    selectTextOnKeyboardEntry(e);
    return e;
}

FltLineEdit* AbstrInsPara::signedRealEdit(double value) const {
    auto* e = new FltLineEdit(unitFlag ? 4 : 3);
    e->setText(realText(value));
    e->setValidator(new QRegularExpressionValidator(signedRealPattern(), e));
    e->setFont(editFont);
    e->setStyleSheet(QString::fromLatin1(kEditorStyle));
    selectTextOnKeyboardEntry(e);
    return e;
}

// A plain line edit, so its text is never rewritten with decimals when the operator leaves it.
QLineEdit* AbstrInsPara::intEdit(int value) const {
    auto* e = new QLineEdit;
    e->setText(QString::number(value));
    e->setValidator(new QRegularExpressionValidator(intPattern(), e));
    e->setFont(editFont);
    e->setStyleSheet(QString::fromLatin1(kEditorStyle));
    selectTextOnKeyboardEntry(e);
    return e;
}

QLineEdit* AbstrInsPara::feedEdit(double value) const {
    // Made as a whole-number editor, then its text is replaced by the truncated feed: 1234.9 shows
    // as "1234".
    QLineEdit* e = intEdit(0);
    e->setText(feedText(value));
    return e;
}

QComboBox* AbstrInsPara::optionBox(const QStringList& words, int index) const {
    auto* box = new QComboBox;
    box->addItems(words);
    // An index outside the list leaves the box with no selection: index 3 with three words gives
    // -1.
    box->setCurrentIndex(index >= 0 && index < words.size() ? index : -1);
    box->setFont(editFont);
    box->setStyleSheet(QString::fromLatin1(kEditorStyle));
    wheelOnlyWhenFocused(box);
    return box;
}

QPushButton* AbstrInsPara::sideButton(const QString& text) const {
    auto* btn = new QPushButton(text);
    btn->setFont(editFont);
    btn->setStyleSheet(QString::fromLatin1(kEditorStyle));
    return btn;
}

// ---- side editors ---------------------------------------------------------

void AbstrInsPara::setPointListEditor(PointListEditor editor) {
    pointListEditor() = std::move(editor);
}
void AbstrInsPara::setTextEditor(TextEditor editor) {
    textEditor() = std::move(editor);
}

void AbstrInsPara::runPointListEditor(PntList& list, bool inner) {
    // A set hook replaces the built-in dialog entirely, including the storePage below.
    if (pointListEditor()) {
        pointListEditor()(*this, kind, list, inner);
        return;
    }
    // Only kinds with point lists get the built-in dialog, and only when a workspace is attached.
    if (!ws || !hasPointList(kind)) return;
    // The check judges the record: take in what the operator typed first.
    storePage();
    if (!cntrEditor) {
        cntrEditor = new CntrEditor;
        if (host) host->installEscapeFilter(cntrEditor);
    }
    cntrEditor->setWindowTitle(kindName(kind));
    // The dialog is handed the object's live record, which storePage has just refreshed.
    cntrEditor->setCntrData(list, kind, ws->record(kind, objNoOfPage), unitFlag != 0, inner, *ws,
                            objNoOfPage);
    cntrEditor->exec(); // the caller saves the list whatever the result
}

bool AbstrInsPara::runTextEditor(std::string& text) {
    if (textEditor()) return textEditor()(*this, text);
    // Without a hook, only Text Engraving has a text dialog; other kinds return false and their
    // text stays as it is.
    if (!ws || kind != kTextEngraving) return false;
    // The width shown follows the character height just typed.
    storePage();
    if (!strEditor) {
        strEditor = new StrEditor;
        if (host) host->installEscapeFilter(strEditor);
    }
    strEditor->setWindowTitle(kindName(kind));
    strEditor->setStrData(QString::fromLatin1(text.c_str()), &ws->rec<kTextEngraving>(objNoOfPage),
                          unitFlag != 0);
    // A rejected dialog leaves `text` untouched.
    if (strEditor->exec() != QDialog::Accepted) return false;
    // The text passes to and from the dialog as Latin-1.
    text = strEditor->text().toLatin1().toStdString();
    return true;
}

} // namespace pralvex
