// The auxiliary dialogs: tool table, settings, parameter messages, FTP
// connection, and the Chinese translation file.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <functional>

#include "app/errparadlg.h"
#include "app/filterobj.h"
#include "app/ftpdlg.h"
#include "app/language.h"
#include "app/othersdlg.h"
#include "app/simpralvex.h"
#include "app/tooltabledlg.h"
#include "app/vocabulary.h"
#include "model/kinds.h"
#include "model/workspace.h"
#include "nc/validate.h"

using namespace pralvex;

namespace {

// Acts on the next modal widget once it is shown (from inside its exec()).
void onNextModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

void clickButton(QWidget* dlg, const char* name) {
    auto* btn = dlg->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(btn, name);
    QTest::mouseClick(btn, Qt::LeftButton);
}

// Closes the next message box, recording its title and text.
void closeNextMessageBox(QString* title, QString* text) {
    onNextModal([title, text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return;
        *title = box->windowTitle();
        *text = box->text();
        box->accept();
    });
}

bool hasHan(const QString& text) {
    for (QChar c : text)
        if (c.script() == QChar::Script_Han) return true;
    return false;
}

// Every run of Han characters in the widget's own text is drawn with the
// Traditional Chinese face; returns the first offending text otherwise.
QString nonTraditionalText(const QString& text, const QFont& font, const QString& where) {
    for (QChar c : text) {
        if (c.script() != QChar::Script_Han) continue;
        QTextLayout layout(QString(c), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        const QString family = runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
        if (family.compare(QLatin1String("Noto Sans CJK TC"), Qt::CaseInsensitive) != 0)
            return where + QLatin1String(": ") + text + QLatin1String(" in ") + family;
    }
    return {};
}

QString nonTraditionalText(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets << root;
    for (QWidget* w : widgets) {
        // Row labels of parameter tables are header items with their own font.
        if (auto* t = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < t->rowCount(); ++r)
                if (QTableWidgetItem* item = t->verticalHeaderItem(r)) {
                    const QString bad =
                        nonTraditionalText(item->text(), item->font(), t->objectName());
                    if (!bad.isEmpty()) return bad;
                }
        }
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            text = c->currentText();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            text = t->toPlainText();
        const QString bad = nonTraditionalText(text, w->font(), w->objectName());
        if (!bad.isEmpty()) return bad;
    }
    return {};
}

QString saveShot(QWidget* w, const QString& name) {
    QDir().mkpath(QStringLiteral(PRALVEX_SCREENSHOT_DIR));
    const QString file = QStringLiteral(PRALVEX_SCREENSHOT_DIR "/") + name + QLatin1String(".png");
    w->show();
    QCoreApplication::processEvents();
    return w->grab().save(file) ? file : QString();
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
  private slots:
    void init();

    void toolTableRoundTrip_data();
    void toolTableRoundTrip();
    void toolTableValidator();

    void errParaHeadingAndText();

    void settingsSaveAndRestart_data();
    void settingsSaveAndRestart();
    void languageChangeEndsApplication();

    void ftpAddressCheck_data();
    void ftpAddressCheck();
    void ftpUrlIsOneEscapedArgument();
    void ftpBadAddressStartsNothing();
    void ftpSettingsFileCreatedAndRemembered();
    void ftpEscapeIsSwallowed();

    void translationFile();
    void hintLinesInBothLanguages();
    void formsInBothLanguages();
};

void TestDialogs::init() {
    QLocale::setDefault(QLocale::c());
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
}

void TestDialogs::toolTableRoundTrip_data() {
    QTest::addColumn<int>("unitInch");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown"); // after OK; also on reopening
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("reopened");

    // Tool 1 holds 1000 before each row (1 mm or 0.1 in).
    QTest::newRow("metric 5") << 0 << "5" << true << "5.000" << 5000 << "5.000";
    QTest::newRow("inch 0.25") << 1 << "0.25" << true << "0.2500" << 2500 << "0.2500";
    QTest::newRow("metric 1.23456 rounds") << 0 << "1.23456" << true << "1.235" << 1235 << "1.235";
    QTest::newRow("empty stores 0") << 0 << "" << true << "0.000" << 0 << "0.000";
    QTest::newRow("trailing point") << 0 << "12." << true << "12.000" << 12000 << "12.000";
    QTest::newRow("beyond 32 bits stores 0")
        << 0 << "3000000" << true << "3000000.000" << 0 << "0.000";
    QTest::newRow("cancel keeps table") << 0 << "7" << false << "7" << 1000 << "1.000";
    QTest::newRow("inch cancel keeps table") << 1 << "7" << false << "7" << 1000 << "0.1000";
}

void TestDialogs::toolTableRoundTrip() {
    QFETCH(int, unitInch);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    QFETCH(QString, reopened);

    ToolTableDlg dlg;
    std::int32_t radii[kToolCount] = {1000, 2000, 3000, 0, 0, 0, 0, 0, 0, 12345};
    dlg.loadTools(unitInch, radii);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("unitLbl"))->text(), unitInch ? "inch" : "mm");
    dlg.radiusEdit(1)->setText(typed);

    // The main window's round: accepted -> store, rejected -> nothing.
    onNextModal([ok](QWidget* w) { clickButton(w, ok ? "okBtn" : "cancelBtn"); });
    const bool accepted = dlg.exec() == QDialog::Accepted;
    QCOMPARE(accepted, ok);
    if (accepted) dlg.storeTools(radii);
    QCOMPARE(dlg.radiusEdit(1)->text(), shown);
    QCOMPARE(radii[0], stored);

    dlg.loadTools(unitInch, radii); // as the next opening does
    QCOMPARE(dlg.radiusEdit(1)->text(), reopened);
    QCOMPARE(radii[1], 2000);
    QCOMPARE(radii[9], 12345);
    QCOMPARE(dlg.radiusEdit(10)->text(),
             unitInch ? QStringLiteral("1.2345") : QStringLiteral("12.345"));
}

void TestDialogs::toolTableValidator() {
    ToolTableDlg dlg;
    QLineEdit* edit = dlg.radiusEdit(3);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("-1a 2.5.3"));
    // No sign, letter, blank or second point gets in.
    QCOMPARE(edit->text(), QStringLiteral("12.53"));
}

void TestDialogs::errParaHeadingAndText() {
    ErrParaDlg errors(true);
    ErrParaDlg warnings(false);
    QCOMPARE(errors.windowTitle(), QStringLiteral("Warning"));
    QCOMPARE(errors.findChild<QLabel*>(QStringLiteral("errTitle"))->text(),
             QStringLiteral("Parameter Error"));
    QCOMPARE(warnings.findChild<QLabel*>(QStringLiteral("errTitle"))->text(),
             QStringLiteral("Parameter Warning"));
    QVERIFY(!(errors.windowFlags() & Qt::WindowCloseButtonHint));

    auto* text = errors.findChild<QTextBrowser*>(QStringLiteral("text_err"));
    QVERIFY(text);
    errors.setMessages({ErrParaDlg::objectHeading(kRectPocket, 2)});
    QCOMPARE(text->toPlainText(), QStringLiteral("Rect Pocket 2 :\n"));
    QCOMPARE(text->document()->blockCount(), 2); // the line and one empty line
    QCOMPARE(text->lineWrapMode(), QTextEdit::NoWrap);

    // Messages are shown as typed, never read as markup.
    warnings.setMessages(
        {ErrParaDlg::scheduleHeading(kTextEngraving, 4), QStringLiteral(" Width <= 0 & <b>")});
    QCOMPARE(warnings.findChild<QTextBrowser*>(QStringLiteral("text_err"))->toPlainText(),
             QStringLiteral("Y-4 :\n Width <= 0 & <b>\n"));

    onNextModal([](QWidget* w) { clickButton(w, "okBtn"); });
    QVERIFY(ErrParaDlg::showMessages(true, {QStringLiteral(" x")}));
    onNextModal([](QWidget* w) { clickButton(w, "cancelBrn"); });
    QVERIFY(!ErrParaDlg::showMessages(false, {QStringLiteral(" x")}));
    // No Escape filter here: Escape rejects.
    onNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QVERIFY(!ErrParaDlg::showMessages(false, {QStringLiteral(" x")}));
}

void TestDialogs::settingsSaveAndRestart_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<bool>("saved");

    // The workspace starts with initial height 0 and English.
    QTest::newRow("height only") << true << 1 << 0 << false << true;
    QTest::newRow("language change") << true << 0 << 1 << true << true;
    QTest::newRow("language change cancelled") << false << 1 << 1 << false << false;
}

void TestDialogs::settingsSaveAndRestart() {
    QFETCH(bool, ok);
    QFETCH(int, height);
    QFETCH(int, language);
    QFETCH(bool, restart);
    QFETCH(bool, saved);

    QTemporaryDir dir;
    Workspace ws;
    clearWorkspace(ws);
    OthersDlg dlg;
    QString boxTitle, boxText;
    onNextModal([&](QWidget* w) {
        auto* d = qobject_cast<OthersDlg*>(w);
        if (!d) return;
        d->findChild<QComboBox*>(QStringLiteral("initHBox"))->setCurrentIndex(height);
        d->findChild<QComboBox*>(QStringLiteral("LangBox"))->setCurrentIndex(language);
        if (restart) closeNextMessageBox(&boxTitle, &boxText);
        clickButton(d, ok ? "okBtn" : "cancelBtn");
    });
    QCOMPARE(dlg.runSettings(ws, nullptr, dir.path()), restart);

    QCOMPARE(ws.InitialHeight, ok ? height : 0);
    QCOMPARE(ws.language, ok ? language : 0);
    QCOMPARE(QFileInfo::exists(dir.filePath(QLatin1String(kStateFileName))), saved);
    if (saved) QCOMPARE(readStateLanguage(dir.path().toStdString()), language);
    if (restart) {
        QCOMPARE(boxTitle, QStringLiteral("Warning"));
        QCOMPARE(
            boxText,
            QStringLiteral(
                "System language change.\n\nSystem has to be restarted for correct operation!"));
    }
}

void TestDialogs::languageChangeEndsApplication() {
    // The main window reads and writes "insFile.bin" in the working directory.
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    {
        SimPralvex win;
        QSignalSpy endApp(&win, &SimPralvex::endApp);

        // Choosing the same language again keeps the application running.
        onNextModal([](QWidget* w) { clickButton(w, "okBtn"); });
        QVERIFY(QMetaObject::invokeMethod(&win, "on_othrBtn_clicked"));
        QCOMPARE(endApp.count(), 0);

        QString title, text;
        onNextModal([&](QWidget* w) {
            w->findChild<QComboBox*>(QStringLiteral("LangBox"))->setCurrentIndex(1);
            closeNextMessageBox(&title, &text);
            clickButton(w, "okBtn");
        });
        QVERIFY(QMetaObject::invokeMethod(&win, "on_othrBtn_clicked"));
        QCOMPARE(endApp.count(), 1);
        QCOMPARE(title, QStringLiteral("Warning"));
        QCOMPARE(win.workspace().language, 1);
        QCOMPARE(readStateLanguage(dir.path().toStdString()), 1);
    }
    QDir::setCurrent(oldDir);
}

void TestDialogs::ftpAddressCheck_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("private address") << "192.168.0.10" << true;
    QTest::newRow("all zero") << "0.0.0.0" << true;
    QTest::newRow("top values") << "255.255.255.255" << true;
    QTest::newRow("three parts") << "192.168.0" << false;
    QTest::newRow("part above 255") << "192.168.0.256" << false;
    QTest::newRow("empty part") << "192..0.1" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    QTest::newRow("trailing dot") << "1.2.3." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("sign") << "1.2.3.+4" << false;
    QTest::newRow("long part") << "1.2.3.0004" << false;
}

void TestDialogs::ftpAddressCheck() {
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(FtpDlg::checkAddress(address), valid);
}

void TestDialogs::ftpUrlIsOneEscapedArgument() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ftp.ini"));
    FtpDlg dlg(nullptr, ini);
    QString program;
    QStringList args;
    int starts = 0;
    dlg.setOpener([&](const QString& p, const QStringList& a) {
        program = p;
        args = a;
        ++starts;
        return true;
    });
    const QString user = QStringLiteral("op@cell:7&\"x y\"");
    const QString password = QStringLiteral("p:w@/ &'1");
    dlg.findChild<QLineEdit*>(QStringLiteral("ipEdt"))->setText(QStringLiteral("192.168.0.10"));
    dlg.findChild<QLineEdit*>(QStringLiteral("userEdt"))->setText(user);
    dlg.findChild<QLineEdit*>(QStringLiteral("pswdEdt"))->setText(password);

    onNextModal([](QWidget* w) { clickButton(w, "connBtn"); });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));

    QCOMPARE(starts, 1);
    QCOMPARE(program, FtpDlg::explorerProgram());
    QCOMPARE(args.size(), 1);
    QCOMPARE(args[0], QStringLiteral(
                          "ftp://op%40cell%3A7%26%22x%20y%22:p%3Aw%40%2F%20%26%271@192.168.0.10"));
    // Any URL reader gets back exactly what was typed.
    const QUrl url(args[0], QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("ftp"));
    QCOMPARE(url.userName(QUrl::FullyDecoded), user);
    QCOMPARE(url.password(QUrl::FullyDecoded), password);
    QCOMPARE(url.host(), QStringLiteral("192.168.0.10"));

    // Remembered: address and user name; the typed password goes nowhere.
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY(!stored.contains("p:w"));
    QVERIFY(!stored.contains("p%3Aw"));
    const QSettings settings(ini, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Connection/Address")).toString(),
             QStringLiteral("192.168.0.10"));
    QCOMPARE(settings.value(QStringLiteral("Connection/UserName")).toString(), user);
}

void TestDialogs::ftpBadAddressStartsNothing() {
    QTemporaryDir dir;
    FtpDlg dlg(nullptr, dir.filePath(QStringLiteral("ftp.ini")));
    int starts = 0;
    dlg.setOpener([&](const QString&, const QStringList&) { return ++starts, true; });
    dlg.findChild<QLineEdit*>(QStringLiteral("ipEdt"))->setText(QStringLiteral("192.168.0.256"));
    dlg.findChild<QLineEdit*>(QStringLiteral("userEdt"))->setText(QStringLiteral("kept"));

    QString title, text;
    onNextModal([&](QWidget* w) {
        closeNextMessageBox(&title, &text);
        clickButton(w, "connBtn");
        // Still open after the message: leave through Cancel.
        QTimer::singleShot(50, w, [w] { clickButton(w, "cancelBtn"); });
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(title, QStringLiteral("IP err"));
    QCOMPARE(text, QStringLiteral("Please check IP"));
    QCOMPARE(starts, 0);
    QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("ipEdt"))->text(),
             QStringLiteral("192.168.0.256"));
    QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("userEdt"))->text(), QStringLiteral("kept"));
}

void TestDialogs::ftpSettingsFileCreatedAndRemembered() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ftp.ini"));
    QString defaultPassword;
    {
        FtpDlg first(nullptr, ini);
        // A first start writes the shipped defaults and shows them.
        QVERIFY(QFileInfo::exists(ini));
        defaultPassword = QSettings(ini, QSettings::IniFormat)
                              .value(QStringLiteral("Defaults/Password"))
                              .toString();
        QCOMPARE(defaultPassword.size(), 3);
        QCOMPARE(first.findChild<QLineEdit*>(QStringLiteral("pswdEdt"))->text(), defaultPassword);
        QCOMPARE(first.findChild<QLineEdit*>(QStringLiteral("pswdEdt"))->echoMode(),
                 QLineEdit::PasswordEchoOnEdit);
        QCOMPARE(first.findChild<QLineEdit*>(QStringLiteral("userEdt"))->text(),
                 QStringLiteral("ORMAV"));
        QVERIFY(first.findChild<QLineEdit*>(QStringLiteral("ipEdt"))->text().isEmpty());

        first.setOpener(
            [](const QString&, const QStringList&) { return false; }); // explorer missing
        first.findChild<QLineEdit*>(QStringLiteral("ipEdt"))->setText(QStringLiteral("10.0.0.7"));
        first.findChild<QLineEdit*>(QStringLiteral("userEdt"))->setText(QStringLiteral("cell7"));
        first.findChild<QLineEdit*>(QStringLiteral("pswdEdt"))->setText(QStringLiteral("secret"));
        onNextModal([](QWidget* w) { clickButton(w, "connBtn"); });
        QCOMPARE(first.exec(), int(QDialog::Accepted));
    }
    // The next run finds the connection; the password field has the default.
    FtpDlg second(nullptr, ini);
    QCOMPARE(second.findChild<QLineEdit*>(QStringLiteral("ipEdt"))->text(),
             QStringLiteral("10.0.0.7"));
    QCOMPARE(second.findChild<QLineEdit*>(QStringLiteral("userEdt"))->text(),
             QStringLiteral("cell7"));
    QCOMPARE(second.findChild<QLineEdit*>(QStringLiteral("pswdEdt"))->text(), defaultPassword);

    // Letters and blanks cannot be typed into the address.
    QLineEdit* ip = second.findChild<QLineEdit*>(QStringLiteral("ipEdt"));
    ip->clear();
    QTest::keyClicks(ip, QStringLiteral("1a 0.b2"));
    QCOMPARE(ip->text(), QStringLiteral("10.2"));
}

void TestDialogs::ftpEscapeIsSwallowed() {
    QTemporaryDir dir;
    FtpDlg dlg(nullptr, dir.filePath(QStringLiteral("ftp.ini")));
    FilterObj filter;
    dlg.installEventFilter(&filter);
    int result = -1;
    onNextModal([&](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w->findChild<QLineEdit*>(QStringLiteral("userEdt")), Qt::Key_Escape);
        // Escape must not have closed it; Cancel still does.
        result = w->isVisible() ? 1 : 0;
        clickButton(w, "cancelBtn");
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(result, 1);

    // Without the filter the same key closes a dialog, so the check above can fail.
    FtpDlg plain(nullptr, dir.filePath(QStringLiteral("ftp.ini")));
    onNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QTimer::singleShot(2000, &plain, [&plain] { plain.done(42); });
    QCOMPARE(plain.exec(), int(QDialog::Rejected));
}

// A hint goes under its message in the dialog; in Chinese every hint and
// every text of point entry has its translation, keeps its indent and its
// placeholders.
void TestDialogs::hintLinesInBothLanguages() {
    const QStringList lines = ErrParaDlg::withHints(
        {QStringLiteral(" Width"), QStringLiteral(" Fillet"), QStringLiteral(" Rotate")},
        {QString(), QStringLiteral("   largest: 15")});
    QCOMPARE(lines, (QStringList{" Width", " Fillet", "   largest: 15", " Rotate"}));
    ErrParaDlg dlg(true);
    dlg.setMessages(lines);
    QCOMPARE(dlg.findChild<QTextBrowser*>(QStringLiteral("text_err"))->toPlainText(),
             QStringLiteral(" Width\n Fillet\n   largest: 15\n Rotate\n"));

    QTranslator tr;
    QVERIFY(tr.load(QStringLiteral(PRALVEX_LANGUAGE_DIR "/SIM_PRALVEX.qm")));
    const auto placeholders = [](const QString& t) {
        return QStringList{QString::number(t.count(QLatin1String("%1"))),
                           QString::number(t.count(QLatin1String("%2"))),
                           QString::number(t.count(QLatin1String("%3")))};
    };
    for (const char* h :
         {hint::AtMost, hint::AtLeast, hint::AtLeastOrZero, hint::Range, hint::SizeForTool,
          hint::SizeOrTool, hint::OneCorner, hint::FineWidth, hint::Holes}) {
        const QString source = QString::fromLatin1(h);
        const QString text = tr.translate("QObject", h);
        QVERIFY2(!text.isEmpty() && text != source, h);
        QVERIFY2(text.startsWith(QLatin1String("   ")) && text[3] != QLatin1Char(' '), h);
        QCOMPARE(placeholders(text), placeholders(source));
    }
    for (const char* t : {"Paste Points", "One hole per line: X Y.",
                          "One point per line: X Y, or X Y radius CW / CCW.",
                          "Line %1 is not a point: %2", "The clipboard holds no points.",
                          "Pasting %1 points would make %2; a list holds at most %3.",
                          "Line %1: the arc cannot reach from the point before it."}) {
        const QString text = tr.translate("CntrEditor", t);
        QVERIFY2(!text.isEmpty() && text != QLatin1String(t), t);
        QCOMPARE(placeholders(text), placeholders(QString::fromLatin1(t)));
    }
}

void TestDialogs::translationFile() {
    const QString qm = QStringLiteral(PRALVEX_LANGUAGE_DIR "/SIM_PRALVEX.qm");
    QVERIFY2(QFileInfo::exists(qm), qPrintable(qm));
    QTranslator tr;
    QVERIFY(tr.load(qm));

    QCOMPARE(tr.translate("QObject", "Rect Pocket"), QString::fromUtf8("矩形凹槽"));
    // Every word of every vocabulary list has its translation.
    for (const auto* list :
         {&vocab::kindNames, &vocab::pageNames, &vocab::shapeNames, &vocab::spindleDirNames,
          &vocab::faceModeNames, &vocab::cutDirNames, &vocab::circleNames, &vocab::sideModeNames,
          &vocab::compDirNames, &vocab::drillModeNames, &vocab::tapModeNames,
          &vocab::alignmentNames, &vocab::pointTypeNames, &vocab::vecModeNames})
        for (const std::string& word : *list)
            QVERIFY2(!tr.translate("QObject", word.c_str()).isEmpty(), word.c_str());

    // Check messages keep their leading blanks, which indent them under the
    // object's heading line.
    for (const char* message : {msg::Width, msg::ToolXGap, msg::MinOutWidth, msg::PathCount,
                                msg::NotClosed, msg::SlotAt, msg::SlotPoint}) {
        const QString source = QString::fromLatin1(message);
        const QString text = tr.translate("QObject", message);
        QVERIFY2(!text.isEmpty(), message);
        const auto leadingBlanks = [](const QString& t) {
            qsizetype n = 0;
            while (n < t.size() && t[n] == QLatin1Char(' '))
                ++n;
            return n;
        };
        QCOMPARE(leadingBlanks(text), leadingBlanks(source));
        QVERIFY2(text != source || source.trimmed().startsWith(QLatin1Char('(')), message);
    }

    // The questions asked before the operator's work is replaced: a source
    // text that differs from the code's by one character stays English.
    for (const char* question : {"%1 already holds values.\nReplace them with a copy of %2?",
                                 "Clear all 15 positions of the object schedule?", "Import INS",
                                 "The project replaces the material, the schedule and the objects "
                                 "it schedules, with their point lists "
                                 "and texts.\nImport it?",
                                 "Only the tool table is converted. The values of the objects, the "
                                 "material and the point lists keep "
                                 "their numbers and are read in the new unit."}) {
        const QString text = tr.translate("SimPralvex", question);
        QVERIFY2(!text.isEmpty() && text != QLatin1String(question), question);
        QCOMPARE(text.count(QLatin1String("%1")),
                 QString::fromLatin1(question).count(QLatin1String("%1")));
        QCOMPARE(text.count(QLatin1String("%2")),
                 QString::fromLatin1(question).count(QLatin1String("%2")));
    }

    // The forms are translated in their own contexts.
    QCoreApplication::installTranslator(&tr);
    {
        QTemporaryDir dir;
        FtpDlg ftp(nullptr, dir.filePath(QStringLiteral("ftp.ini")));
        QCOMPARE(ftp.findChild<QPushButton*>(QStringLiteral("connBtn"))->text(),
                 QString::fromUtf8("連線"));
        ErrParaDlg err(true);
        QCOMPARE(err.findChild<QLabel*>(QStringLiteral("errTitle"))->text(),
                 QString::fromUtf8("參數錯誤"));
    }
    QCoreApplication::removeTranslator(&tr);
}

void TestDialogs::formsInBothLanguages() {
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));

    // Last test of the program: the font substitutions stay for good.
    for (const bool chinese : {false, true}) {
        QTranslator tr;
        if (chinese) {
            QVERIFY(tr.load(QStringLiteral(PRALVEX_LANGUAGE_DIR "/SIM_PRALVEX.qm")));
            QCoreApplication::installTranslator(&tr);
            QFont font = QApplication::font();
            font.setFamilies(
                {QStringLiteral("Microsoft JhengHei"), QStringLiteral("Noto Sans CJK TC")});
            QApplication::setFont(font);
            useTraditionalChineseFonts();
        }
        buildVocabulary();
        const QString lang = chinese ? QStringLiteral("zh_") : QStringLiteral("en_");

        ToolTableDlg tool;
        const std::int32_t radii[kToolCount] = {3000, 5000, 1500,  2000,  4000,
                                                6000, 8000, 10000, 12500, 25000};
        tool.loadTools(0, radii);
        OthersDlg others;
        others.setSettings(0, chinese ? 1 : 0);
        FtpDlg ftp(nullptr, dir.filePath(QStringLiteral("ftp.ini")));
        ErrParaDlg err(true);
        err.setMessages({ErrParaDlg::objectHeading(kRectPocket, 2),
                         QCoreApplication::translate("ErrParaDlg", "Parameter Error")});
        SimPralvex win;
        const QList<QPair<QWidget*, QString>> forms = {{&tool, QStringLiteral("tooltable")},
                                                       {&others, QStringLiteral("others")},
                                                       {&ftp, QStringLiteral("ftp")},
                                                       {&err, QStringLiteral("errpara")},
                                                       {&win, QStringLiteral("mainlist")}};
        for (const auto& [w, name] : forms) {
            QVERIFY2(!saveShot(w, lang + name).isEmpty(), qPrintable(name));
            if (chinese) {
                QVERIFY2(hasHan(w->windowTitle()) || w == &win, qPrintable(name));
                const QString bad = nonTraditionalText(w);
                QVERIFY2(bad.isEmpty(), qPrintable(bad));
            }
            w->hide();
        }
        // An object page: the sketch beside the table of row labels.
        win.openObjectPage(kRectPocket, 1);
        QVERIFY(win.currentPage());
        QVERIFY(!saveShot(&win, lang + QStringLiteral("rectpocket")).isEmpty());
        if (chinese) {
            const QString bad = nonTraditionalText(&win);
            QVERIFY2(bad.isEmpty(), qPrintable(bad));
        }
        win.returnToList();
        win.hide();
        if (chinese) QCoreApplication::removeTranslator(&tr);
    }
    buildVocabulary();
    QDir::setCurrent(oldDir);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
