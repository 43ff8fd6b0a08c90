#include "companies/Unit_Arm_ManageStandardCoding.h"

#include "chart/Unit_Acc_DefineMoein.h"
#include "companies/Unit_Arm_CompanyData.h"
#include "companies/Unit_Arm_ManageStandardCodingData.h"
#include "controls/MyDBGrid.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const char *const Levels[] = {"گروه", "کل", "معین", "تفضیلی", "مراکز مسئولیت", "فعالیت", "سال مالی"};
// What the lists' captions call a level's rows (the fiscal years have captions of their own).
const char *const LevelCaptions[] = {
    "گروه حساب ها", "حساب های کل", "حساب های معین", "تفضیلی ها", "مراکز مسئولیت", "فعالیت ها", ""};
const QString StructureQuestion =
    QStringLiteral("یک یا چند معین انتخابی داری ساختار ارتباط تفصیلی متفاوتی با معین های استاندارد "
                   "دارند، \r آیا ساختار ارتباط معین های انتخابی با معین استاندارد یکسان شود؟");
} // namespace

TForm_Arm_ManageStandardCoding::TForm_Arm_ManageStandardCoding(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Arm_ManageStandardCoding"));
    setWindowTitle(QStringLiteral("مدیریت کدینگ استاندارد"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    AclLink = fAddAction("AclLink", QStringLiteral("ایجاد ارتباط با کدینگ استاندارد"), [this] { pLink(); });
    AclUnlink = fAddAction("AclUnlink", QStringLiteral("حذف ارتباط"), [this] { pUnlink(); });
    AclImport =
        fAddAction("AclImport", QStringLiteral("ورود داده ها از اکسل"), [this] { AclImportExecute(); });
    auto exportOf = [this](DataSet *data, TMyDBGrid *const *grid, const std::function<QString()> &title) {
        return [this, data, grid, title] {
            if (data->isOpen()) pExportList(this, data, *grid, title(), title());
        };
    };
    AclExportOwn =
        fAddAction("AclExportOwn", QStringLiteral("ارسال کدینگ شرکت به اکسل"),
                   exportOf(&ADO_Own, &MyDBGrid_Own, [this]() -> QString { return Label_Own->text(); }));
    AclExportStandard = fAddAction(
        "AclExportStandard", QStringLiteral("ارسال کدینگ استاندارد به اکسل"),
        exportOf(&ADO_Standard, &MyDBGrid_Standard, [this]() -> QString { return Label_Standard->text(); }));
    AclExportLinked = fAddAction("AclExportLinked", QStringLiteral("ارسال اطلاعات به اکسل"),
                                 exportOf(&ADO_Linked, &MyDBGrid_Linked, [this]() -> QString {
                                     return QStringLiteral("لیست ") + ComboBox_Level->currentText();
                                 }));
    // Named after the level; at the Moeins it brings up their definition window on the own list's Moein.
    AclForm = fAddAction("AclForm", QString(), [this] { AclFormExecute(); });
    AclForm->setEnabled(false);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclForm, AclLink, AclUnlink, AclImport, AclExportOwn, AclExportStandard, AclExportLinked, AclExit});
    ComboBox_Level = new QComboBox(this);
    ComboBox_Level->setObjectName(QStringLiteral("ComboBox_Level"));
    for (const char *level : Levels)
        ComboBox_Level->addItem(QString::fromUtf8(level));
    ComboBox_Level->setCurrentIndex(-1);
    connect(ComboBox_Level, &QComboBox::currentIndexChanged, this, [this] { pLoadLevel(); });
    vMasterCompanyName = fArmMasterCompanyName();
    Label_Master = new QLabel(QStringLiteral("شرکت اصلی(استاندارد): ") + vMasterCompanyName, this);
    Label_Head = new QLabel(QStringLiteral("این شرکت، شرکت اصلی گروه است و کدینگ آن خود کدینگ استاندارد است؛ "
                                           "کدهای هر شرکت عضو با ورود به همان شرکت در این پنجره به آن متصل "
                                           "می شوند."),
                            this);
    Label_Head->setObjectName(QStringLiteral("Label_Head"));
    Label_Head->setWordWrap(true);
    Label_Head->setVisible(fArmIsMasterCompany());
    auto columns = [](bool linked) {
        QList<QPair<QString, QString>> c = {{QStringLiteral("Code"), QStringLiteral("کد")},
                                            {QStringLiteral("Name"), QStringLiteral("عنوان")}};
        if (linked)
            c << qMakePair(QStringLiteral("StandardCode"), QStringLiteral("کد استاندارد"))
              << qMakePair(QStringLiteral("StandardName"), QStringLiteral("عنوان استاندارد"));
        c << qMakePair(QStringLiteral("TypeFormal"), QStringLiteral("نوع"));
        return c;
    };
    MyDBGrid_Own = fListGrid(&ADO_Own, columns(false), this);
    MyDBGrid_Own->setObjectName(QStringLiteral("MyDBGrid_Own"));
    MyDBGrid_Own->SetOptions(MyDBGrid_Own->Options() | dgMultiSelect);
    MyDBGrid_Standard = fListGrid(&ADO_Standard, columns(false), this);
    MyDBGrid_Standard->setObjectName(QStringLiteral("MyDBGrid_Standard"));
    MyDBGrid_Linked = fListGrid(&ADO_Linked, columns(true), this);
    MyDBGrid_Linked->setObjectName(QStringLiteral("MyDBGrid_Linked"));
    MyDBGrid_Linked->SetOptions(MyDBGrid_Linked->Options() | dgMultiSelect);
    auto *lists = new QGridLayout;
    Label_Own = new QLabel(this);
    Label_Standard = new QLabel(this);
    Label_Linked = new QLabel(this);
    lists->addWidget(Label_Own, 0, 0);
    lists->addWidget(Label_Standard, 0, 1);
    lists->addWidget(Label_Linked, 0, 2);
    lists->addWidget(MyDBGrid_Own, 1, 0);
    lists->addWidget(MyDBGrid_Standard, 1, 1);
    lists->addWidget(MyDBGrid_Linked, 1, 2);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("نوع ارتباط:"), this));
    top->addWidget(ComboBox_Level);
    top->addStretch(1);
    top->addWidget(Label_Master);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(Label_Head);
    layout->addLayout(lists, 1);
    resize(1100, 600);
}

TForm_Arm_ManageStandardCoding::~TForm_Arm_ManageStandardCoding() = default;

void TForm_Arm_ManageStandardCoding::pFiscalPeriods()
{
    setWindowTitle(QStringLiteral("تعیین دوره های مالی تلفیقی"));
    AclLink->setText(QStringLiteral("        اتصال        "));
    ComboBox_Level->setCurrentIndex(int(CodingLevel::FiscalYear));
    ComboBox_Level->setEnabled(false);
    // A fiscal year's row holds its start and end where a coding's holds its code and title: the own and
    // standard lists' first two columns, the linked list's first four (its own and its standard year).
    const QString start = QStringLiteral("شروع سال مالی"), end = QStringLiteral("پایان سال مالی");
    for (auto [grid, count] :
         {std::pair{MyDBGrid_Own, 2}, std::pair{MyDBGrid_Standard, 2}, std::pair{MyDBGrid_Linked, 4}})
        for (int i = 0; i < count; ++i) {
            grid->Columns()[i]->Title().SetCaption(i % 2 == 0 ? start : end);
            grid->Columns()[i]->SetWidth(140);
        }
}

void TForm_Arm_ManageStandardCoding::pSetCaptions(int level)
{
    const QString company = QStringLiteral(" (") + Session.CompanyTitle + u')';
    const QString master = QStringLiteral("  (") + vMasterCompanyName + u')';
    if (level == int(CodingLevel::FiscalYear)) {
        Label_Own->setText(QStringLiteral("لیست دوره های مالی(") + Session.CompanyTitle + u')');
        Label_Standard->setText(QStringLiteral("لیست دوره های مالی شرکت استاندارد (") + vMasterCompanyName +
                                u')');
        Label_Linked->setText(QStringLiteral("لیست دوره های مالی تلفیق شده") + company);
    } else {
        const QString caption = QString::fromUtf8(LevelCaptions[level]);
        Label_Own->setText(QStringLiteral("لیست کدینگ ") + caption + company);
        Label_Standard->setText(QStringLiteral("لیست کدینگ استاندارد ") + caption + master);
        Label_Linked->setText(QStringLiteral("لیست کدینگ  استاندارد شده ی ") + caption + company);
    }
    AclForm->setText(QString::fromUtf8(LevelCaptions[level]));
    AclForm->setEnabled(level == int(CodingLevel::Moein));
    // The kind is a detail account's, or a Moein's detail structure, which decides whether it links as is.
    const bool kinds = level == int(CodingLevel::Detail) || level == int(CodingLevel::Moein);
    for (TMyDBGrid *grid : {MyDBGrid_Own, MyDBGrid_Standard})
        grid->Columns()[2]->SetVisible(kinds);
}

void TForm_Arm_ManageStandardCoding::AclFormExecute()
{
    if (ComboBox_Level->currentIndex() != int(CodingLevel::Moein)) return;
    auto *form = qobject_cast<TForm_Acc_DefineMoein *>(
        Registry::fCallHook(QStringLiteral("TForm_Acc_DefineMoein.pManagerForm"), {QString(), QString(), 0})
            .value<QObject *>());
    if (form && ADO_Own.isOpen() && !ADO_Own.isEmpty())
        form->ADO_DefineMoein->locate({QStringLiteral("RecNo")}, {ADO_Own.value(QStringLiteral("RecNo"))});
}

void TForm_Arm_ManageStandardCoding::pLoadLevel()
{
    const int level = ComboBox_Level->currentIndex();
    if (level < 0) return;
    // A row of another level is no row of this one: linking there would take whatever stood at its place.
    const bool sameLevel = level == vLoadedLevel;
    vLoadedLevel = level;
    if (!sameLevel) pSetCaptions(level);
    for (auto [data, side] :
         {std::pair{&ADO_Own, CodingSide::Own}, std::pair{&ADO_Standard, CodingSide::Standard},
          std::pair{&ADO_Linked, CodingSide::Linked}}) {
        const int pos = sameLevel && data->isOpen() ? data->recNo() : 0;
        try {
            pOpenArmCodingRows(*data, level, side);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return;
        }
        if (pos > 0 && !data->isEmpty()) data->setRecNo(std::min(pos, data->recordCount()));
    }
}

void TForm_Arm_ManageStandardCoding::pLink()
{
    const int level = ComboBox_Level->currentIndex();
    if (level < 0 || ADO_Own.isEmpty() || ADO_Standard.isEmpty()) return;
    QList<int> own;
    QList<int> rows = MyDBGrid_Own->SelectedRows();
    if (rows.size() < 2) rows = {ADO_Own.recNo() - 1};
    for (int row : rows)
        own << ADO_Own.valueAt(row, QStringLiteral("RecNo")).toInt();
    const QVariant standard = ADO_Standard.value(QStringLiteral("RecNo"));
    const QString standardFormal = ADO_Standard.value(QStringLiteral("TypeFormal")).toString();
    QList<int> differing;
    for (int i = 0; i < own.size(); ++i) {
        // A Moein of another detail structure waits for the question; any other refusal is shown as it is.
        if (level == int(CodingLevel::Moein) &&
            ADO_Own.valueAt(rows[i], QStringLiteral("TypeFormal")).toString() != standardFormal) {
            differing << own[i];
            continue;
        }
        try {
            pArmLinkCoding(level, CodingLink::Link, {own[i]}, standard);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    if (!differing.isEmpty() && fMsgYesNo(StructureQuestion) == mrYes)
        pAlign({{differing, standard.toInt()}});
    pLoadLevel();
    if (differing.isEmpty()) ADO_Standard.next();
}

void TForm_Arm_ManageStandardCoding::pAlign(const QList<QPair<QList<int>, int>> &pairs)
{
    const int level = ComboBox_Level->currentIndex();
    for (const auto &[own, standard] : pairs) {
        try {
            pArmLinkCoding(level, CodingLink::Align, own, standard);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return;
        }
    }
}

void TForm_Arm_ManageStandardCoding::AclImportExecute(const QString &given)
{
    const int level = ComboBox_Level->currentIndex();
    if (level < 0) return;
    const QString path =
        given.isEmpty() ? fOpenFileDialog(this, AclImport->text(), FileFilter::fWorkbook()) : given;
    if (path.isEmpty()) return;
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty()) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return;
    }
    // From the fourth row: A the own code, C the standard code, E the coding type; an empty A or C ends it.
    const XlsxSheet &sheet = book.sheets.first();
    QJsonArray rows;
    for (int row = 3; row < sheet.rowCount(); ++row) {
        const QString code = fCellText(sheet, row, 0);
        const QString standard = fCellText(sheet, row, 2);
        if (code.isEmpty() || standard.isEmpty()) break;
        rows.append(QJsonObject{{QStringLiteral("Row"), row + 1},
                                {QStringLiteral("Code"), code},
                                {QStringLiteral("StandardCode"), standard},
                                {QStringLiteral("CodingType"), fCellText(sheet, row, 4)}});
    }
    if (rows.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد\r\n"));
        return;
    }
    QString errors;
    QList<QPair<QList<int>, int>> differing;
    try {
        for (const ArmCodingRefusal &refused : fArmLinkCodingRows(level, rows)) {
            errors += QStringLiteral(" ردیف: ") + refused.row + QStringLiteral(" بدلیل خطا وارد نشد : ") +
                      refused.message + u'\n';
            if (!refused.recNo.isNull()) differing.append({{refused.recNo.toInt()}, refused.standard});
        }
    } catch (const SqlError &e) {
        errors += e.text + u'\n';
    }
    TForm_MyMsgDialog dialog(this);
    dialog.MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"),
                    errors.isEmpty() ? QString()
                                     : QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                    errors, QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                    errors.isEmpty() ? TAlarm(TypeAlarm::msgInformation) : TAlarm(TypeAlarm::msgWarning),
                    TBtn(TypeBtn::BtnOk), false);
    pLoadLevel();
    if (!differing.isEmpty() && fMsgYesNo(StructureQuestion) == mrYes) {
        pAlign(differing);
        pLoadLevel();
    }
}

void TForm_Arm_ManageStandardCoding::pUnlink()
{
    const int level = ComboBox_Level->currentIndex();
    if (level < 0 || ADO_Linked.isEmpty()) return;
    QList<int> rows = MyDBGrid_Linked->SelectedRows();
    if (rows.size() < 2) rows = {ADO_Linked.recNo() - 1};
    QList<int> own;
    for (int row : rows)
        own << ADO_Linked.valueAt(row, QStringLiteral("RecNo")).toInt();
    if (fMsgYesNo(QStringLiteral("آیا ارتباط ردیف های انتخاب شده حذف شود؟"), MsgDlgBtn::No) != mrYes) return;
    try {
        pArmLinkCoding(level, CodingLink::Unlink, own, 0);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pLoadLevel();
}
