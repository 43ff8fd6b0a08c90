#include "cheques/Unit_Exr_PrintCheque.h"
#include "cheques/Unit_Exr_PrintChequeData.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "report/ReportEditor.h"
#include "report/ReportEngine.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>

namespace {
const QString Defaults = QStringLiteral("11011101011001");
} // namespace

TForm_Exr_PrintCheque::TForm_Exr_PrintCheque(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Exr_PrintCheque"));
    setWindowTitle(QStringLiteral("چاپ چک"));
    setLayoutDirection(Qt::RightToLeft);
    Panel_Account = new QLabel(this);
    Panel_Account->setAlignment(Qt::AlignCenter);
    const auto box = [this](const char *name, const QString &caption) {
        auto *check = new QCheckBox(caption, this);
        check->setObjectName(QLatin1String(name));
        return check;
    };
    CheckBox_NumDate = box("CheckBox_NumDate", QStringLiteral("تاريخ به عدد"));
    CheckBox_Date = box("CheckBox_Date", QStringLiteral("تاريخ به حروف"));
    CheckBox_Clean = box("CheckBox_Clean", QStringLiteral("چک فاقد قلم خوردگي است"));
    CheckBox_Per = box("CheckBox_Per", QStringLiteral("پرفراژ"));
    CheckBox_NameReceipt = box("CheckBox_NameReceipt", QStringLiteral("در وجه"));
    CheckBox_HandWrite = box("CheckBox_HandWrite", QStringLiteral("خط زدن حواله کرد"));
    CheckBox_FixValue = box("CheckBox_FixValue", QStringLiteral("نمايش عنوان ثابت"));
    ComboBox_Orientation = new QComboBox(this);
    ComboBox_Orientation->setObjectName(QStringLiteral("ComboBox_Orientation"));
    ComboBox_Orientation->addItems({QStringLiteral("عرضي"), QStringLiteral("طولي")});
    checkBox_DateWithoutSlash = box("checkBox_DateWithoutSlash", QStringLiteral("تاريخ به عددبدون اسلش/"));
    CheckBox_NumRial = box("CheckBox_NumRial", QStringLiteral("مبلغ به عدد"));
    CheckBox_Rial = box("CheckBox_Rial", QStringLiteral("مبلغ به حروف"));
    CheckBox_Toman = box("CheckBox_Toman", QStringLiteral("مبلغ به تومان"));
    CheckBox_Latin = box("CheckBox_Latin", QStringLiteral("مبلغ چک به لاتين"));
    CheckBox_Des = box("CheckBox_Des", QStringLiteral("شرح چک"));
    for (QCheckBox *fixed : {CheckBox_NameReceipt, CheckBox_NumRial, CheckBox_Rial})
        fixed->setEnabled(false);
    vOptions = {CheckBox_NumDate,     CheckBox_Date,      CheckBox_Clean,    CheckBox_Per,
                CheckBox_NameReceipt, CheckBox_HandWrite, CheckBox_FixValue, checkBox_DateWithoutSlash,
                CheckBox_NumRial,     CheckBox_Rial,      CheckBox_Toman,    CheckBox_Latin,
                CheckBox_Des};
    MyEdit_FixValue = new TMyEdit(this);
    MyEdit_FixValue->setObjectName(QStringLiteral("MyEdit_FixValue"));
    MyEdit_FixValue->setMaxLength(100);
    connect(CheckBox_FixValue, &QCheckBox::toggled, MyEdit_FixValue, &QWidget::setEnabled);

    auto *toolBar = new QToolBar(this);
    const auto action = [&](const char *name, const QString &hint, const QKeySequence &key,
                            const std::function<void()> &run) {
        auto *a = new QAction(hint, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [run, this] {
            try {
                run();
            } catch (const SqlError &error) {
                pMsgSqlError(error);
            }
        });
        toolBar->addAction(a);
        return a;
    };
    action("AclExit", QStringLiteral("خروج"), Qt::Key_Escape, [this] { reject(); });
    action("AclPrint", QStringLiteral("چاپ"), QKeySequence(Qt::CTRL | Qt::Key_P),
           [this] { AclPrintExecute(); });
    action("AclDesign", QStringLiteral("طراحي"), {}, [this] { AclDesignExecute(); });
    action("AclSavePrintCheque", QStringLiteral("ذخیره فرمت چاپ"), {},
           [this] { AclSavePrintChequeExecute(); });
    action("AclPrintBack", QStringLiteral("پشت چک"), QKeySequence(Qt::CTRL | Qt::Key_B),
           [this] { AclPrintBackExecute(); });

    auto *grid = new QGridLayout;
    const QList<QWidget *> cells{CheckBox_NumDate,
                                 CheckBox_Date,
                                 CheckBox_Clean,
                                 CheckBox_Per,
                                 CheckBox_NameReceipt,
                                 CheckBox_HandWrite,
                                 checkBox_DateWithoutSlash,
                                 CheckBox_NumRial,
                                 CheckBox_Rial,
                                 CheckBox_Toman,
                                 CheckBox_Latin,
                                 CheckBox_Des};
    for (int i = 0; i < cells.size(); ++i)
        grid->addWidget(cells[i], i / 2, i % 2);
    grid->addWidget(CheckBox_FixValue, 6, 0);
    grid->addWidget(MyEdit_FixValue, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("جهت فراخواني چک :"), this), 7, 0);
    grid->addWidget(ComboBox_Orientation, 7, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Panel_Account);
    layout->addLayout(grid);
    setFixedSize(sizeHint().expandedTo(QSize(460, 360)));
}

QString TForm_Exr_PrintCheque::fOptions() const
{
    QString options;
    for (int i = 0; i < vOptions.size(); ++i) {
        if (i == 7) options += QString::number(ComboBox_Orientation->currentIndex());
        options += vOptions[i]->isChecked() ? u'1' : u'0';
    }
    return options;
}

void TForm_Exr_PrintCheque::pSetOptions(const QString &options, const QString &fixValue)
{
    // A short or missing string keeps the defaults where it has nothing.
    const QString all = options + Defaults.mid(options.size());
    for (int i = 0, position = 0; position < 14; ++position) {
        if (position == 7) {
            ComboBox_Orientation->setCurrentIndex(all.at(position) == u'0' ? 0 : 1);
            continue;
        }
        vOptions[i++]->setChecked(all.at(position) == u'1');
    }
    for (QCheckBox *fixed : {CheckBox_NameReceipt, CheckBox_NumRial, CheckBox_Rial})
        fixed->setChecked(true);
    MyEdit_FixValue->setText(fixValue);
    MyEdit_FixValue->setEnabled(CheckBox_FixValue->isChecked());
}

void TForm_Exr_PrintCheque::FormInit(const QString &nameAccount, const ExrChequeLeaf &cheque)
{
    Panel_Account->setText(nameAccount);
    vCheque = cheque;
    const QStringList options = fExrPrintOptions(cheque.account);
    if (!options.isEmpty() && !options.value(0).isEmpty())
        pSetOptions(options.value(0), options.value(1));
    else
        pSetOptions(Defaults, QStringLiteral("حامل"));
}

void TForm_Exr_PrintCheque::AclSavePrintChequeExecute()
{
    pExrSavePrintOptions(vCheque.account, fOptions(), MyEdit_FixValue->text());
}

bool TForm_Exr_PrintCheque::fAccountRial()
{
    const ExrChequeValuta valuta = fExrChequeValuta(vCheque.valuta);
    if (!valuta.found) {
        vCodeValuta = 1;
        vNameValuta.clear();
        return true;
    }
    vCodeValuta = valuta.code;
    vNameValuta = valuta.name;
    return valuta.base;
}

QString TForm_Exr_PrintCheque::fNameReceipt() const
{
    // A cheque in another currency names its payee in Latin letters.
    return fExrChequePayeeLatin(vCheque.kind, vCheque.accountFormal, vCheque.persona, vCheque.company);
}

QString TForm_Exr_PrintCheque::fDateWords(const QString &date) const
{
    if (!fValidSolarDate(date)) return {};
    return fNumToWords(QString::number(date.mid(8, 2).toInt()), QStringLiteral("None")).simplified() + u' ' +
           fMonthName(date, QStringLiteral("FA")) + u' ' +
           fNumToWords(date.left(4), QStringLiteral("None")).simplified();
}

bool TForm_Exr_PrintCheque::fPrepare(ReportEngine &report)
{
    const bool rial = fAccountRial();
    const QString payee =
        rial ? (CheckBox_FixValue->isChecked() ? MyEdit_FixValue->text() : vCheque.payee) : fNameReceipt();
    // Only a name inside the template store.
    const QString file = fReportFilePath(vCheque.layout);
    if (file.isEmpty() || !QFile::exists(file) || !report.loadTemplate(QFileInfo(file).fileName())) {
        pMsgError(QStringLiteral("مسیر فایل چاپ قابل دسترسی نمی باشد."));
        return false;
    }
    QString date = vCheque.date;
    if (!rial) {
        const DateParts parts = fDateParts(date);
        const QDate gregorian = fSolarToGregorian(fEncodeDate(parts.year, parts.month, parts.day)).date();
        date = gregorian.toString(QStringLiteral("yyyy/MM/dd"));
    }
    fReportMemoText(report, QStringLiteral("Memo_NumDate"),
                    checkBox_DateWithoutSlash->isChecked() ? QString(date).remove(u'/').trimmed() : date);
    fReportMemoText(report, QStringLiteral("Memo_Date"), rial ? fDateWords(date) : QString());
    fReportMemoVisible(report, QStringLiteral("Memo_Date"), CheckBox_Date->isChecked());
    fReportMemoVisible(report, QStringLiteral("Memo_Clean"), CheckBox_Clean->isChecked());
    fReportMemoText(report, QStringLiteral("Memo_Des"),
                    CheckBox_Des->isChecked() ? payee + u' ' + vCheque.des : payee);
    const QString amount = fFormatNumber(vCheque.num);
    const QString sign = vCodeValuta == 1 ? QStringLiteral("*")
                         : (vCodeValuta == 2 || vCodeValuta == 4 || vCodeValuta == 7 || vCodeValuta == 16)
                             ? QStringLiteral("$*")
                         : vCodeValuta == 17 ? QStringLiteral("€*")
                                             : QString();
    fReportMemoText(report, QStringLiteral("Memo_NumRial"),
                    sign.isEmpty() ? QString() : u'*' + amount + sign);
    const QString whole = vCheque.rial.toString().section(u'.', 0, 0);
    QString words;
    if (!rial)
        words = fNumToWords(vCheque.num.toString().section(u'.', 0, 0), QStringLiteral("None")).simplified() +
                u' ' + vNameValuta;
    else if (CheckBox_Toman->isChecked())
        words = fNumToWords(whole, QStringLiteral("Rial")).simplified() + QStringLiteral(" معادل ") +
                fNumToWords(QString::number(whole.toLongLong() / 10), QStringLiteral("Toman")).simplified();
    else
        words = fNumToWords(whole, QStringLiteral("Rial")).simplified();
    fReportMemoText(report, QStringLiteral("Memo_Rial"), words + QStringLiteral(" تمام "));
    fReportMemoText(report, QStringLiteral("Memo_Per"), QStringLiteral("-*") + amount + QStringLiteral("*-"));
    fReportMemoVisible(report, QStringLiteral("Memo_Per"), CheckBox_Per->isChecked());
    fReportMemoText(report, QStringLiteral("Memo_Latin"), u'*' + amount + u'*');
    fReportMemoVisible(report, QStringLiteral("Memo_Latin"), CheckBox_Latin->isChecked());
    fReportMemoVisible(report, QStringLiteral("Memo_HandWrite"), CheckBox_HandWrite->isChecked());
    return true;
}

void TForm_Exr_PrintCheque::AclPrintExecute()
{
    ReportEngine report;
    if (fPrepare(report)) report.preview(this);
}

void TForm_Exr_PrintCheque::AclDesignExecute()
{
    if (fAccessDenied(QStringLiteral("طراحی"), 313)) return;
    const QString file = fReportFilePath(vCheque.layout);
    if (file.isEmpty() || !QFile::exists(file)) {
        pMsgError(QStringLiteral("مسیر فایل چاپ قابل دسترسی نمی باشد."));
        return;
    }
    pDesignReport(file, this);
}

void TForm_Exr_PrintCheque::AclPrintBackExecute()
{
    DataSet rows;
    const SqlStatement back =
        fExrChequeBackRow({vCheque.serial, vCheque.series, vCheque.date, vCheque.num.toString(),
                           vCheque.rial.toString(), vCheque.des, vCheque.payee});
    rows.setSql(back.sql, back.values);
    rows.open();
    pReportDesignQuery(QStringLiteral("Rep_Exr_PrintChequeBack"), windowTitle(), rows);
}
