#include "coding/Unit_Bud_CodingForms.h"

#include "coding/Unit_Bud_FormalBrowser.h"

#include "Unit_Bud_Main.h"
#include "chart/Unit_Acc_Chart.h"
#include "chart/Unit_Acc_DefineCompanyData.h"
#include "chart/Unit_Acc_DefineEmployee.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_TreeView.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_PermissionCellar.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <tuple>
#include <utility>

namespace {
// The window of the level below for one parent, over the window it is opened from: that window is modal,
// so the one below is too.
template <typename Form> void pOpenLevel(QWidget *owner, const QString &code, const QString &name, int recNo)
{
    Form form(owner);
    form.pManagerForm(code, name, recNo);
    fShowFormModal(form);
}

const QString ActiveColumn =
    QStringLiteral(", CASE WHEN T1.Active = 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive");

QComboBox *fChoices(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    return box;
}

const QString RequiredColumnsHint =
    QStringLiteral("وارد کردن اطلاعات در ستون هایی که عنوان آنها با فونت قرمز مشخص شده اند الزامی است");

// A detail kind read from workbooks laid out as its list (code, title, Latin title, status).
void pDetailImport(BudCodingKind &k, const QString &longCode)
{
    k.excelImport = true;
    k.importCaptions = true;
    k.importHint = RequiredColumnsHint;
    k.importLongCode = longCode;
}

BudCodingKind fDetailKind(const QString &name, const QString &caption, const QString &table, int kind,
                          const QString &code, const QString &title, const QString &latin, int (*length)())
{
    BudCodingKind k;
    k.objectName = name;
    k.caption = caption;
    k.table = table;
    k.codeField = code;
    k.nameField = title;
    k.latinField = latin;
    k.nameLength = 150;
    k.codeCaption = QStringLiteral("کد تفضيلي :");
    k.helpTopic = QStringLiteral("196557028");
    k.formalKind = kind;
    k.codeLength = length;
    k.rightNew = RightBudDetailNew;
    k.rightEdit = RightBudDetailNew + 1;
    k.rightDelete = RightBudDetailNew + 2;
    k.rightActive = RightBudDetailNew + 3;
    k.codeWord = QStringLiteral("کد تفضیلی");
    k.nameWord = QStringLiteral("عنوان تفضیلی");
    k.nameDuplicateWord = QStringLiteral("نام تفضیلی");
    k.names = BudCodingKind::Names::AcrossKinds;
    k.templateName = QString(table).replace(QStringLiteral("Tbl_"), QStringLiteral("Rep_"));
    k.columns = {{code, QStringLiteral("کد تفضيلي")},
                 {title, QStringLiteral("عنوان")},
                 {latin, QStringLiteral("عنوان لاتين")},
                 {QStringLiteral("SActive"), QStringLiteral("وضعيت")}};
    k.listColumns = ActiveColumn;
    return k;
}

// One level of the chart: its table, fields, template and accounting table are all named by the level's
// word (Group, Total, Moein); the rights of a level are New, Edit, Delete and Active in a row.
BudCodingKind fChartKind(const QString &level, const QString &caption, int (*length)(), int rightNew,
                         const QString &codeWord, const QString &nameWord, const QString &duplicateWord)
{
    BudCodingKind k;
    k.objectName = QStringLiteral("Form_Bud_Define") + level;
    k.caption = caption;
    k.table = QStringLiteral("Tbl_Bud_Define") + level;
    k.codeField = QStringLiteral("Code") + level;
    k.nameField = QStringLiteral("Name") + level;
    k.latinField = k.nameField + QStringLiteral("EN");
    k.kindWord = QStringLiteral("'%1'").arg(level);
    k.accTable = QStringLiteral("Tbl_Acc_Define") + level;
    k.codeLength = length;
    k.rightNew = rightNew;
    k.rightEdit = rightNew + 1;
    k.rightDelete = rightNew + 2;
    k.codeWord = codeWord;
    k.nameWord = nameWord;
    k.nameDuplicateWord = duplicateWord;
    k.templateName = QStringLiteral("Rep_Bud_Define") + level;
    k.exchangeKind = QStringLiteral("Define") + level;
    k.columns = {{k.codeField, QStringLiteral("کد")},
                 {k.nameField, QStringLiteral("عنوان")},
                 {k.latinField, QStringLiteral("عنوان لاتين")}};
    return k;
}

// A level below the groups: the active switch and its column, and the parent level it is kept under.
void pBelowParent(BudCodingKind &k, const QString &parent, const QString &caption, const QString &pickTitle,
                  int (*length)())
{
    k.rightActive = k.rightNew + 3;
    k.columns.append({QStringLiteral("SActive"), QStringLiteral("وضعيت")});
    k.listColumns = ActiveColumn;
    k.parentTable = QStringLiteral("Tbl_Bud_Define") + parent;
    k.parentCode = QStringLiteral("Code") + parent;
    k.parentName = QStringLiteral("Name") + parent;
    k.parentRef = QStringLiteral("Ref") + parent;
    k.parentCaption = caption;
    k.parentPickTitle = pickTitle;
    k.parentLength = length;
}

BudCodingKind fGroupKind()
{
    BudCodingKind k =
        fChartKind(QStringLiteral("Group"), QStringLiteral("معرفي گروه حساب"), fBudLenGroup, RightBudGroupNew,
                   QStringLiteral("کد گروه"), QStringLiteral("عنوان گروه"), QStringLiteral("عنوان گروه"));
    k.latinTemplate = true;
    k.excelImport = true;
    k.importCaptions = true;
    k.importHint = RequiredColumnsHint;
    return k;
}

BudCodingKind fTotalKind()
{
    BudCodingKind k = fChartKind(QStringLiteral("Total"), QStringLiteral("معرفي حسابهاي کل"), fBudLenTotal,
                                 RightBudTotalNew, QStringLiteral("کد کل"), QStringLiteral("عنوان کل"),
                                 QStringLiteral("عنوان حساب کل"));
    k.latinTemplate = true;
    pBelowParent(k, QStringLiteral("Group"), QStringLiteral("گروه :"), QStringLiteral("لیست گروه حسابها"),
                 fBudLenGroup);
    k.excelImport = true;
    k.importHint = QStringLiteral("وارد کردن کد و عنوان تفضیلی الزامی است");
    // The guide to the workbook's five columns, shown before the file is chosen.
    const QString rule(48, u'_');
    k.importGuide =
        QStringList{QStringLiteral("\t\t\"راهنمای خواندن اطلاعات از فایل اکسل\""),
                    QString(),
                    QString(),
                    QStringLiteral(" تعداد ستون های فایل اکسل  5 و شروع سطر داده ها از سطر 4 می باشد"),
                    rule,
                    QStringLiteral("ستون های فایل اکسل شامل: کد گروه حساب ، کد حساب کل ، عنوان حساب  کل، "
                                   "عنوان لاتین ، و فعال می باشد"),
                    rule,
                    QStringLiteral(",وارد کردن همه ستون ها جز عنوان لاتین الزامیست"),
                    rule,
                    QStringLiteral("کد گروه حساب را از جدول معرفی گروه حساب ها وارد کنید"),
                    QStringLiteral("فعال = 1   ، غیرفعال = 0"),
                    rule}
            .join(u'\n');
    return k;
}

// The list columns of a Moein's 13 detail kinds, in kind order, with their captions.
const std::pair<const char *, const char *> MoeinKindColumns[13] = {
    {"others", "ارتباط با ساير"},
    {"personels", "ارتباط با اشخاص"},
    {"companies", "ارتباط با شرکت ها"},
    {"costcenters", "ارتباط با مراکز مسئوليت"},
    {"projects", "ارتباط با پروژه ها"},
    {"credibilities", "ارتباط با اعتبارات اسنادي"},
    {"accountbanks", "ارتباط با حسابهاي بانکي"},
    {"valuta", "ارتباط با ارز"},
    {"cellar", "ارتباط با انبار"},
    {"asset", "ارتباط با اموال و دارايي ثابت"},
    {"cash", "ارتباط با صندوق"},
    {"objectss", "ارتباط با کالاها"},
    {"customergroup", "ارتباط با گروه مشتريان"}};

BudCodingKind fMoeinKind()
{
    BudCodingKind k =
        fChartKind(QStringLiteral("Moein"), QStringLiteral("معرفي حسابهاي معين"), fBudLenMoein,
                   RightBudMoeinNew, QStringLiteral("کد معين"), QStringLiteral("عنوان معین"), QString());
    k.nameLength = 100;
    k.latinLength = 100;
    k.names = BudCodingKind::Names::Free;
    k.useWord = QStringLiteral("معین");
    pBelowParent(k, QStringLiteral("Total"), QStringLiteral("کل :"), QStringLiteral("لیست حسابهای کل"),
                 fBudLenTotal);
    k.parentTitleCaption = QStringLiteral("حســــاب کل مرتبط:");
    k.columns.append({QStringLiteral("SIndexCash"), QStringLiteral("نوع مبادلات")});
    k.listColumns += QStringLiteral(", CASE T1.IndexCash WHEN 1 THEN 'نقدی' WHEN 2 THEN 'غیرنقدی'"
                                    " END AS SIndexCash"
                                    ", CASE T1.EssenceAccount WHEN 3 THEN 'بدهکار' WHEN 4 THEN 'بستانکار'"
                                    " ELSE 'مهم نیست' END AS SAEssenceAccount"
                                    ", CASE T1.MoeinType WHEN 0 THEN 'بدون ارتباط' WHEN 1 THEN 'خرید خدمات'"
                                    " WHEN 2 THEN 'مالیات ارزش افزوده خدمات' WHEN 3 THEN 'عوارض ارزش افزوده"
                                    " خدمات' END AS SMoeinType");
    // The workbook's 24 columns, the 13 detail kinds from K to W; Y holds the Kol's code.
    k.exportColumns = {{QStringLiteral("CodeMoein"), QStringLiteral("کد معين*")},
                       {QStringLiteral("NameMoein"), QStringLiteral("عنوان*")},
                       {QStringLiteral("NameMoeinEN"), QStringLiteral("عنوان لاتين")},
                       {QStringLiteral("EssenceAccount"), QStringLiteral("*کد ماهيت حساب")},
                       {QStringLiteral("SAEssenceAccount"), QStringLiteral("ماهيت حساب")},
                       {QStringLiteral("SActive"), QStringLiteral("وضعيت")},
                       {QStringLiteral("IndexCash"), QStringLiteral("*کد نوع مبادلات")},
                       {QStringLiteral("SIndexCash"), QStringLiteral("نوع مبادلات")},
                       {QStringLiteral("MoeinType"), QStringLiteral("*کد ارتباط با خريد خدمات")},
                       {QStringLiteral("SMoeinType"), QStringLiteral("ارتباط با خريد خدمات")}};
    for (int kind = 1; kind <= 13; ++kind) {
        const auto &[field, caption] = MoeinKindColumns[kind - 1];
        k.exportColumns.append({QLatin1String(field), QString::fromUtf8(caption)});
        k.listColumns += QStringLiteral(", CASE WHEN strpos(T1.Formal, '{%1}') > 0 THEN 'دارد' ELSE '-' END"
                                        " AS %2")
                             .arg(kind)
                             .arg(QLatin1String(field));
    }
    k.exportColumns.append({QStringLiteral("IsDetection"), QStringLiteral("ارتباط با شماره و تاريخ پيگيري")});
    k.excelImport = true;
    k.importCaptions = true;
    k.importFurtherColumn = true;
    k.importColumns = k.exportColumns;
    k.importGuide = QStringLiteral("در ستون 25 کد حساب کل را از جدول معرفی حساب های کل وارد کنید");
    k.importHint = RequiredColumnsHint;
    return k;
}

// The detail kinds a Moein may be linked to, in kind order.
const QStringList FormalKindNames{QStringLiteral("ساير"),          QStringLiteral("اشخاص"),
                                  QStringLiteral("شرکتها"),        QStringLiteral("مراکز مسئوليت"),
                                  QStringLiteral("فعالیت"),        QStringLiteral("اعتبارات اسنادي"),
                                  QStringLiteral("حسابهاي بانکي"), QStringLiteral("ارز"),
                                  QStringLiteral("انبار"),         QStringLiteral("اموال و دارايي ثابت"),
                                  QStringLiteral("صندوق"),         QStringLiteral("گروه کالا فروش"),
                                  QStringLiteral("گروه مشتري")};

// Why an imported row's code or title may not be taken: either already in the company's table, as
// " <word> " + the text in quotation marks with blanks inside + " قبلا در سیستم وارد شده"; empty when
// neither.
QString fImportRepeat(const BudCodingKind &kind, const QString &code, const QString &codeWord,
                      const QString &name, const QString &nameWord)
{
    for (const auto &[field, value, word] :
         {std::tuple{kind.codeField, code, codeWord}, std::tuple{kind.nameField, name, nameWord}})
        if (fBudValueTaken(kind.table, field, value))
            return u' ' + word + QStringLiteral(" \" ") + value +
                   QStringLiteral(" \" قبلا در سیستم وارد شده");
    return {};
}
} // namespace

TForm_Bud_DefineGroup::TForm_Bud_DefineGroup(QWidget *parent) : TForm_Bud_Coding(fGroupKind(), parent)
{
    RadioGroup_TypeAccount =
        fChoices(this, "RadioGroup_TypeAccount",
                 {QStringLiteral("ترازنامه اي"), QStringLiteral("سود و زياني"), QStringLiteral("انتظامي")});
    vFieldsLayout->addRow(QStringLiteral("نوع حساب :"), RadioGroup_TypeAccount);
    pBindOwn(RadioGroup_TypeAccount, QStringLiteral("TypeAccount"));
    AclTotal = fAddAction("AclTotal", QStringLiteral("معرفي کل"), [this] {
        if (ADO_List->isEmpty() || fEditing()) return;
        pOpenLevel<TForm_Bud_DefineTotal>(this, MyEdit_Code->text(), MyEdit_Name->text(), vRecNo);
    });
    AclCodingsTree = fAddAction("AclCodingsTree", QStringLiteral("درخت کدینگ"), [this] {
        TForm_Bud_CodingsTree tree(this);
        fShowFormModal(tree);
    });
    pBrowseAction(AclTotal);
    pBrowseAction(AclCodingsTree);
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, AclTotal, &QAction::trigger);
    CheckBox_PrintTotals = new QCheckBox(QStringLiteral("سرفصل هاي  کل در گزارش نمايش داده شوند"), this);
    CheckBox_PrintTotals->setObjectName(QStringLiteral("CheckBox_PrintTotals"));
    CheckBox_PrintMoeins = new QCheckBox(QStringLiteral("نمایش سرفصهای معین در گزارش"), this);
    CheckBox_PrintMoeins->setObjectName(QStringLiteral("CheckBox_PrintMoeins"));
    vTitleBar->addWidget(CheckBox_PrintTotals);
    vTitleBar->addWidget(CheckBox_PrintMoeins);
    ADO_Report = new DataSet(this);
}

namespace {
// The codes the list shows (after its grid's filter), which the report keeps.
QStringList fShownCodes(const DataSet &list, const QString &field)
{
    QStringList codes;
    for (int row = 0; row < list.recordCount(); ++row)
        codes << list.valueAt(row, field).toString();
    return codes;
}
} // namespace

// The templates and data of the groups' print, preview and design follow the two options, as the table
// of the groups window has them; a Latin report takes the twin (a print of the general accounts always
// prints, a preview or design with both options on takes the subsidiary accounts' query).
ListPrintChoice TForm_Bud_DefineGroup::fPrintChoice(ListPrint kind)
{
    const bool totals = CheckBox_PrintTotals->isChecked();
    const bool moeins = CheckBox_PrintMoeins->isChecked() && kind != ListPrint::Print;
    const bool latin = Session.ReportLanguage == 2;
    const auto named = [latin](const char *name, const char *twin) {
        return QLatin1String(latin ? twin : name);
    };
    try {
        if (totals && moeins) {
            if (latin && kind == ListPrint::Preview)
                return {kind, QStringLiteral("Rep_Bud_DefineGroupTotal_Moein_Latin"), fGroupTotals()};
            pOpenBudGroupTotalMoeins(*ADO_Report);
            return {kind, named("Rep_Bud_DefineGroupTotalMoein", "Rep_Bud_DefineTotalMoein"), ADO_Report};
        }
        if (totals)
            return {kind, named("Rep_Bud_DefineGroupTotal", "Rep_Bud_DefineGroupTotalLatin"), fGroupTotals()};
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return {};
    }
    if (moeins)
        return {kind, named("Rep_Bud_DefineGroup_Moein", "Rep_Bud_DefineGroup_Moein_Latin"), ADO_List};
    return {kind, named("Rep_Bud_DefineGroup", "Rep_Bud_DefineGroupLatin"), ADO_List};
}

const DataSet *TForm_Bud_DefineGroup::fGroupTotals()
{
    // Each group the list shows with its Kols (the group alone when it has none).
    pOpenBudGroupTotals(*ADO_Report, fShownCodes(*ADO_List, QStringLiteral("CodeGroup")));
    return ADO_Report;
}

TForm_Bud_DefineTotal::TForm_Bud_DefineTotal(QWidget *parent) : TForm_Bud_Coding(fTotalKind(), parent)
{
    RadioGroup_EssenceAccount =
        fChoices(this, "RadioGroup_EssenceAccount",
                 {QStringLiteral("مهم نيست"), QStringLiteral("بدهکار"), QStringLiteral("بستانکار")});
    CheckBox_IsCash = new QCheckBox(QStringLiteral("موجودي نقد"), this);
    CheckBox_IsCash->setObjectName(QStringLiteral("CheckBox_IsCash"));
    vFieldsLayout->addRow(QStringLiteral("ماهيت حساب :"), RadioGroup_EssenceAccount);
    vFieldsLayout->addRow(QString(), CheckBox_IsCash);
    pBindOwn(RadioGroup_EssenceAccount, QStringLiteral("EssenceAccount"));
    pBindOwn(CheckBox_IsCash, QStringLiteral("IsCash"));
    AclMoein = fAddAction("AclMoein", QStringLiteral("معرفي معين"), [this] {
        if (ADO_List->isEmpty() || fEditing()) return;
        pOpenLevel<TForm_Bud_DefineMoein>(this, MyEdit_Code->text(), MyEdit_Name->text(), vRecNo);
    });
    pBrowseAction(AclMoein);
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, AclMoein, &QAction::trigger);
    CheckBox_PrintMoeins = new QCheckBox(QStringLiteral("سرفصل هاي معين در گزارش نمايش داده شوند"), this);
    CheckBox_PrintMoeins->setObjectName(QStringLiteral("CheckBox_PrintMoeins"));
    vTitleBar->addWidget(CheckBox_PrintMoeins);
    ADO_Report = new DataSet(this);
}

// With the subsidiary accounts every action previews them under their general accounts; without, the
// list prints, previews or opens in the designer. The Latin twins end in "Latin".
ListPrintChoice TForm_Bud_DefineTotal::fPrintChoice(ListPrint kind)
{
    const QString latin = Session.ReportLanguage == 2 ? QStringLiteral("Latin") : QString();
    if (!CheckBox_PrintMoeins->isChecked())
        return {kind, QStringLiteral("Rep_Bud_DefineTotal") + latin, ADO_List};
    try {
        pOpenBudTotalMoeins(*ADO_Report, fShownCodes(*ADO_List, QStringLiteral("CodeTotal")));
        return {ListPrint::Preview, QStringLiteral("Rep_Bud_DefineTotalMoein") + latin, ADO_Report};
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return {};
    }
}

QString TForm_Bud_DefineGroup::fImportRow(const XlsxSheet &sheet, int row)
{
    QString code = fCellText(sheet, row, 0);
    const QString name = fCellText(sheet, row, 1);
    const int length = fBudLenGroup();
    if (code.size() < length) code = code.rightJustified(length, u'0');
    if (name.isEmpty()) return QStringLiteral(" عنوان گروه وارد نشده است");
    if (QString why = fImportRepeat(vKind, code, QStringLiteral("کد گروه"), name, QStringLiteral("عنوان"));
        !why.isEmpty())
        return why;
    pBudInsertCodingRow(vKind,
                        {QStringLiteral("CodeGroup"), QStringLiteral("NameGroup"),
                         QStringLiteral("NameGroupEN"), QStringLiteral("TypeAccount")},
                        {code, name, fCellText(sheet, row, 2), 0});
    return {};
}

bool TForm_Bud_DefineGroup::fImportTakes(const XlsxSheet &sheet, int row) const
{
    return !fCellText(sheet, row, 0).isEmpty() && !fCellText(sheet, row, 1).isEmpty();
}

QString TForm_Bud_DefineTotal::fImportRow(const XlsxSheet &sheet, int row)
{
    const QString group = fCellText(sheet, row, 0);
    const QString code = fCellText(sheet, row, 1);
    const QString name = fCellText(sheet, row, 2);
    const QString active = fCellText(sheet, row, 4);
    if (group.isEmpty()) return QStringLiteral("کد گروه حساب ها وارد نشده است");
    const int refGroup = fBudGroupKey(group);
    if (refGroup == 0) return QStringLiteral("کد گروه حساب ها نامعتبر است");
    if (name.isEmpty()) return QStringLiteral("عنوان حساب کل وارد نشده است");
    if (QString why =
            fImportRepeat(vKind, code, QStringLiteral("کد حساب کل"), name, QStringLiteral("عنوان حساب کل"));
        !why.isEmpty())
        return why;
    pBudInsertCodingRow(
        vKind,
        {QStringLiteral("CodeTotal"), QStringLiteral("NameTotal"), QStringLiteral("NameTotalEN"),
         QStringLiteral("Active"), QStringLiteral("RefGroup"), QStringLiteral("EssenceAccount")},
        {code, name, fCellText(sheet, row, 3),
         active == QStringLiteral("1") || active == QStringLiteral("فعال") ? 1 : 0, refGroup, 0});
    return {};
}

bool TForm_Bud_DefineTotal::fErrorOwn()
{
    if (CheckBox_IsCash->isChecked() && fBudOtherCashTotal(vNew ? 0 : vRecNo)) {
        pMsgError(QStringLiteral("حساب کل موجودی نقد انتخاب شده است."));
        fSetFocus(CheckBox_IsCash);
        return true;
    }
    return false;
}

void TForm_Bud_DefineTotal::pAfterWrite()
{
    // Only the holder of the active right sees the switch; the Moeins follow it only then.
    if (CheckBox_Active->isHidden()) return;
    pBudCarryTotalActive(vRecNo, CheckBox_Active->isChecked());
}

TForm_Bud_DefineMoein::TForm_Bud_DefineMoein(QWidget *parent) : TForm_Bud_Coding(fMoeinKind(), parent)
{
    RadioGroup_EssenceAccount =
        fChoices(this, "RadioGroup_EssenceAccount",
                 {QStringLiteral("مهم نيست"), QStringLiteral("بدهکار طي دوره"),
                  QStringLiteral("بستانکار طي دوره"), QStringLiteral("بدهکار"), QStringLiteral("بستانکار")});
    RadioGroup_IndexCash =
        fChoices(this, "RadioGroup_IndexCash", {QStringLiteral("نقدي"), QStringLiteral("غير نقدي")});
    CheckBox_IsDetection = new QCheckBox(QStringLiteral("ارتباط با شماره و تــــــاريخ پيگيري"), this);
    CheckBox_IsDetection->setObjectName(QStringLiteral("CheckBox_IsDetection"));
    vFieldsLayout->addRow(QStringLiteral("ماهيت حساب :"), RadioGroup_EssenceAccount);
    vFieldsLayout->addRow(QStringLiteral("نوع مبادلات :"), RadioGroup_IndexCash);
    vFieldsLayout->addRow(QString(), CheckBox_IsDetection);
    pBindOwn(RadioGroup_EssenceAccount, QStringLiteral("EssenceAccount"));
    pBindOwn(RadioGroup_IndexCash, QStringLiteral("IndexCash"), 1);
    pBindOwn(CheckBox_IsDetection, QStringLiteral("IsDetection"));
    auto *kinds = new QGroupBox(QStringLiteral("ارتباط معين با سطوح تفضيلي , مرکز هزينه و پروژه"), this);
    auto *grid = new QGridLayout(kinds);
    for (int kind = 1; kind <= 13; ++kind) {
        auto *box = new QCheckBox(FormalKindNames[kind - 1], kinds);
        box->setObjectName(QStringLiteral("CheckList_Formal_%1").arg(kind));
        CheckList_Formal[kind] = box;
        grid->addWidget(box, (kind - 1) / 2, (kind - 1) % 2);
        addEditControls({box});
    }
    vFieldsRow->addWidget(kinds, 1);
    Label_GroupMoein = new QLabel(this);
    Label_GroupMoein->setObjectName(QStringLiteral("Label_GroupMoein"));
    AclSelectGroupMoein = fAddAction("AclSelectGroupMoein", QStringLiteral("انتخاب کل"),
                                     [this] { AclSelectGroupMoeinExecute(); });
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(Label_GroupMoein, 1);
    auto *groupButton = new QToolButton(this);
    groupButton->setDefaultAction(AclSelectGroupMoein);
    groupRow->addWidget(groupButton);
    vFieldsLayout->addRow(QStringLiteral("عنوان گروه :"), groupRow);
    addEditControls({groupButton});
    // Support may correct the title of a used Moein during an entry, with the right of title edits.
    AclAllowTitleEdit = fAddAction(
        "Acl_Allow_Edit_For_Supporters", QStringLiteral("ویرایش عنوان"),
        [this] {
            if (!fEditing() || fAccessDenied(QStringLiteral("ویرایش عنوان"), RightBudMoeinTitle)) return;
            MyEdit_Name->setReadOnly(false);
        },
        QKeySequence(Qt::SHIFT | Qt::Key_F12));
}

void TForm_Bud_DefineMoein::AclFetchExecute()
{
    TForm_Bud_Coding::AclFetchExecute();
    vGroupMoein = ADO_List->value(QStringLiteral("RNGroupMoein")).toInt();
    Label_GroupMoein->clear();
    if (vGroupMoein != 0) {
        try {
            Label_GroupMoein->setText(fBudGroupMoeinName(vGroupMoein));
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    vFormal = ADO_List->asString(QStringLiteral("Formal"));
    for (int kind = 1; kind <= 13; ++kind)
        CheckList_Formal[kind]->setChecked(vFormal.contains(QStringLiteral("{%1}").arg(kind)));
}

void TForm_Bud_DefineMoein::AclClearExecute()
{
    TForm_Bud_Coding::AclClearExecute();
    vGroupMoein = 0;
    Label_GroupMoein->clear();
    vFormal.clear();
    for (int kind = 1; kind <= 13; ++kind)
        CheckList_Formal[kind]->setChecked(false);
}

void TForm_Bud_DefineMoein::pFormalBoxes()
{
    // A used Moein keeps its kinds; the cash-box kind may be taken off a Moein, never put on.
    for (int kind = 1; kind <= 13; ++kind)
        CheckList_Formal[kind]->setEnabled(!vLockBox && (BudStateFormal(kind) != BudStateFormal::Cash ||
                                                         CheckList_Formal[kind]->isChecked()));
    AclSelectGroupMoein->setEnabled(!vLockBox);
}

bool TForm_Bud_DefineMoein::fTakeGroupMoein(int group)
{
    const BudTreeNode node = fBudGroupMoein(group);
    if (!node.found) return false;
    if (node.hasChildren) {
        pMsgInfo(QStringLiteral("فقط آخرین لایه قابل انتخاب است"));
        return false;
    }
    vGroupMoein = group;
    Label_GroupMoein->setText(node.name);
    // The group's code begins the Moein's, so its Kol follows from it.
    MyEdit_Code->setText(node.code);
    MyEdit_Code->setCursorPosition(MyEdit_Code->text().size());
    pFindParent();
    return true;
}

void TForm_Bud_DefineMoein::AclSelectGroupMoeinExecute()
{
    if (!fEditing() || vLockBox) return;
    TForm_Main_TreeView picker(this);
    picker.setWindowTitle(QStringLiteral("انتخاب کل"));
    picker.pConfTreeView({"Tbl_Bud_DefineGroupMoein", "RecNo", "Name", "Parent"}, [this](const QString &key) {
        try {
            return !fTakeGroupMoein(key.toInt());
        } catch (const SqlError &error) {
            pMsgSqlError(error);
            return true;
        }
    });
    fShowFormModal(picker);
}

void TForm_Bud_DefineMoein::AclNewExecute()
{
    TForm_Bud_Coding::AclNewExecute();
    if (fEditing()) pFormalBoxes();
}

void TForm_Bud_DefineMoein::AclEditExecute()
{
    if (ADO_List->isEmpty()) return;
    try {
        // A Moein on a voucher of the year is not edited at all (the server refuses it as well).
        if (fBudMoeinOnYearVouchers(vRecNo)) {
            Form_MyMsgDialog()->MyDialog(
                {}, QStringLiteral("این معین در اسناد استفاده شده"), {}, QString::number(Session.UserCode),
                QString::number(Session.CompanyCode), TypeAlarm::msgWarning, TypeBtn::BtnOk, false);
            return;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    TForm_Bud_Coding::AclEditExecute();
    if (fEditing()) pFormalBoxes();
}

QString TForm_Bud_DefineMoein::fFormalTicked() const
{
    QString formal;
    for (int kind = 1; kind <= 13; ++kind)
        if (CheckList_Formal[kind]->isChecked()) formal += QStringLiteral("{%1}").arg(kind);
    return formal;
}

void TForm_Bud_DefineMoein::pAfterWrite()
{
    // The server has taken the change of kinds (or refused it); the year's temporary vouchers on the
    // Moein become notes, or the whole save is undone.
    if (vNew || fFormalTicked() == vFormal) return;
    const QString question =
        QStringLiteral("کلیه اسناد موقت مربوط به کد معین \"%1\"یادداشت می شود.").arg(MyEdit_Code->text()) +
        u'\n' + QStringLiteral("آیا عملیات انجام شود؟");
    if (Form_MyMsgDialog()->MyDialog({}, question, {}, QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgWarning,
                                     TypeBtn::BtnYes | TypeBtn::BtnNo, false) != QLatin1String("Yes"))
        throw ActionAborted{};
    pBudNoteMoeinDocuments(vRecNo);
}

bool TForm_Bud_DefineMoein::fImportTakes(const XlsxSheet &sheet, int row) const
{
    for (int column : {0, 1, 3, 6, 8})
        if (!fCellText(sheet, row, column).isEmpty()) return true;
    return false;
}

QString TForm_Bud_DefineMoein::fImportRow(const XlsxSheet &sheet, int row)
{
    const QString total = fCellText(sheet, row, 24);
    const QString code = fCellText(sheet, row, 0);
    if (total.isEmpty()) return QStringLiteral(" کد حساب کل وارد نشده است");
    const int refTotal = fBudTotalKey(total);
    if (refTotal == 0) return QStringLiteral("کد حساب کل نامعتبر می باشد");
    const struct
    {
        int column;
        const char *why;
    } required[] = {{0, " کد وارد نشده است"},
                    {1, " عنوان وارد نشده است"},
                    {3, " کد ماهیت حساب وارد نشده است"},
                    {6, " کد نوع مبادلات وارد نشده است"},
                    {8, " کد ارتباط با خريد خدمات وارد نشده است"}};
    for (const auto &r : required)
        if (fCellText(sheet, row, r.column).isEmpty()) return QString::fromUtf8(r.why);
    const int totalLength = fBudLenTotal();
    const int length = fBudLenMoein();
    if (!vOpenedFor.isEmpty() && !code.startsWith(vOpenedFor))
        return QStringLiteral("کد کل باید \"%1\" باشد.").arg(vOpenedFor);
    if (code.size() < length) return QStringLiteral("فرمت استاندارد کد معين %1 رقمي مي باشد.").arg(length);
    if (code.size() > length) return QStringLiteral("فرمت استاندارد معين کل %1 رقمي مي باشد.").arg(length);
    if (fBudTotalKey(code.left(totalLength)) == 0) return QStringLiteral(" کد کل وجود ندارد.");
    if (fBudValueTaken(vKind.table, vKind.codeField, code))
        return QStringLiteral(" کد ") + fBudQuoted(code) + QStringLiteral(" قبلا در سیستم وارد شده");
    // Each kind column K to W links the kind unless it holds "-" (an empty cell links it too).
    QString formal;
    for (int kind = 1; kind <= 13; ++kind)
        if (fCellText(sheet, row, 9 + kind) != QLatin1String("-")) formal += QStringLiteral("{%1}").arg(kind);
    const auto flag = [&](int column) {
        const QString text = fCellText(sheet, row, column);
        return text == QStringLiteral("*") || text == QStringLiteral("فعال") ? 1 : 0;
    };
    // A nature, exchange or service-purchase cell that is no number is refused by the server.
    pBudImportMoein({.code = code,
                     .name = fCellText(sheet, row, 1),
                     .latin = fCellText(sheet, row, 2),
                     .essence = fCellText(sheet, row, 3),
                     .formal = formal,
                     .active = flag(5),
                     .detection = flag(23),
                     .indexCash = fCellText(sheet, row, 6),
                     .moeinType = fCellText(sheet, row, 8),
                     .total = refTotal});
    return {};
}

void TForm_Bud_DefineMoein::pExtraValues(QStringList &columns, QVariantList &values) const
{
    columns << QStringLiteral("Formal") << QStringLiteral("RNGroupMoein");
    values << fFormalTicked() << vGroupMoein;
}

TForm_Bud_DefineOther::TForm_Bud_DefineOther(QWidget *parent)
    : TForm_Bud_Coding(
          [] {
              BudCodingKind k =
                  fDetailKind(QStringLiteral("Form_Bud_DefineOther"), QStringLiteral("معرفي ساير"),
                              QStringLiteral("Tbl_Bud_DefineOther"), int(BudStateFormal::Other),
                              QStringLiteral("CodeOther"), QStringLiteral("NameOther"),
                              QStringLiteral("NameOtherEN"), fBudLenOther);
              k.kindWord = QStringLiteral("'Other'");
              k.accTable = QStringLiteral("Tbl_Acc_DefineOther");
              pDetailImport(k, QStringLiteral("فرمت استاندارد کد سایر باید"));
              k.helpModule = QStringLiteral("Bud");
              k.exchangeKind = QStringLiteral("DefineOther");
              k.exportTitle = k.caption;
              return k;
          }(),
          parent)
{
}

TForm_Bud_DefineCredibility::TForm_Bud_DefineCredibility(QWidget *parent)
    : TForm_Bud_Coding(
          [] {
              BudCodingKind k = fDetailKind(
                  QStringLiteral("Form_Bud_DefineCredibility"), QStringLiteral("معرفي اعتبارات اسنادي"),
                  QStringLiteral("Tbl_Bud_DefineCredibility"), int(BudStateFormal::Credibility),
                  QStringLiteral("CodeCredibility"), QStringLiteral("NameCredibility"),
                  QStringLiteral("NameCredibilityEN"), fBudLenCredibility);
              k.latinLength = 150;
              k.nameWord = QStringLiteral("عنوان اعتبار");
              pDetailImport(k, QStringLiteral("فرمت استاندارد کد باید"));
              k.exchangeKind = QStringLiteral("DefineCredibility");
              k.exportTitle = k.caption;
              return k;
          }(),
          parent)
{
}

TForm_Bud_GroupedKind::TForm_Bud_GroupedKind(const BudCodingKind &kind, QWidget *parent)
    : TForm_Bud_Coding(kind, parent)
{
    Label_Group = new QLabel(this);
    Label_Group->setObjectName(QStringLiteral("Label_Group"));
    vFieldsLayout->addRow(kind.groupCaption, Label_Group);
    AclSelectGroupFormal = fAddAction("AclSelectGroupFormal", QStringLiteral("انتخاب گروه"),
                                      [this] { AclSelectGroupFormalExecute(); });
    vTitleBar->addAction(AclSelectGroupFormal);
}

bool TForm_Bud_GroupedKind::fTakeGroup(int group)
{
    const BudTreeNode node = fBudFormalGroup(vKind.groupTable, group, vKind.formalKind);
    if (!node.found) return false;
    if (node.hasChildren) {
        pMsgInfo(QStringLiteral("فقط آخرین لایه قابل انتخاب است"));
        return false;
    }
    vGroup = group;
    Label_Group->setText(node.name);
    return true;
}

void TForm_Bud_GroupedKind::AclSelectGroupFormalExecute()
{
    TForm_Main_TreeView picker(this);
    picker.setWindowTitle(QStringLiteral("انتخاب گروه"));
    picker.pConfTreeView({vKind.groupTable, "RecNo", "Name", "Parent", {}, " AND K1.FormalType = ?"},
                         [this](const QString &key) { return !fTakeGroup(key.toInt()); }, {vKind.formalKind});
    fShowFormModal(picker);
}

void TForm_Bud_GroupedKind::AclFetchExecute()
{
    TForm_Bud_Coding::AclFetchExecute();
    vGroup = ADO_List->value(QStringLiteral("RNGroupFormal")).toInt();
    Label_Group->setText(ADO_List->asString(QStringLiteral("NameGroup")));
}

QString TForm_Bud_GroupedKind::fProposedCode()
{
    // The next code among the rows of the remembered group (of all rows without one).
    return fBudNextCode(vKind, vGroup);
}

void TForm_Bud_GroupedKind::pExtraValues(QStringList &columns, QVariantList &values) const
{
    columns << QStringLiteral("RNGroupFormal");
    values << vGroup;
}

namespace {
BudCodingKind fGroupedKind(const QString &name, const QString &caption, const QString &table, int kind,
                           const QString &code, const QString &title, const QString &latin, int (*length)(),
                           int firstRight)
{
    BudCodingKind k = fDetailKind(name, caption, table, kind, code, title, latin, length);
    k.rightNew = firstRight;
    k.rightEdit = firstRight + 1;
    k.rightDelete = firstRight + 2;
    k.rightActive = firstRight + 3;
    k.templateName = QString(table).replace(QStringLiteral("Tbl_Bud_"), QStringLiteral("Rep_Acc_"));
    k.latinTemplate = true;
    k.listColumns = ActiveColumn + QStringLiteral(", G.Name AS NameGroup");
    k.listJoin = QStringLiteral(" LEFT JOIN %1 G ON G.Company = T1.Company AND G.RecNo = T1.RNGroupFormal")
                     .arg(QLatin1String(k.groupTable));
    return k;
}
} // namespace

TForm_Bud_DefineProject::TForm_Bud_DefineProject(QWidget *parent)
    : TForm_Bud_GroupedKind(
          [] {
              BudCodingKind k =
                  fGroupedKind(QStringLiteral("Form_Bud_DefineProject"), QStringLiteral("معرفي فعالیت"),
                               QStringLiteral("Tbl_Bud_DefineProject"), int(BudStateFormal::Project),
                               QStringLiteral("CodeProject"), QStringLiteral("NameProject"),
                               QStringLiteral("NameLatin"), fBudLenProject, RightBudProjectNew);
              k.groupCaption = QStringLiteral("گروه فعالیت:");
              k.codeCaption = QStringLiteral("کد تفضيلي فعالیت ::");
              k.nameCaption = QStringLiteral("عنوان فعالیت:");
              k.kindWord = QStringLiteral("'Project'");
              k.helpTopic = QStringLiteral("196557030");
              k.accTable = QStringLiteral("Tbl_Acc_DefineProject");
              k.nameLength = 200;
              k.nameWord = QStringLiteral("عنوان فعالیت");
              k.columns[0].second = QStringLiteral("کد فعالیت");
              k.columns[1].second = QStringLiteral("عنوان فعالیت");
              return k;
          }(),
          parent)
{
}

TForm_Bud_DefineCostCenter::TForm_Bud_DefineCostCenter(QWidget *parent)
    : TForm_Bud_GroupedKind(
          [] {
              BudCodingKind k = fGroupedKind(
                  QStringLiteral("Form_Bud_DefineCostCenter"), QStringLiteral("معرفي مراکز مسئوليت"),
                  QStringLiteral("Tbl_Bud_DefineCostCenter"), int(BudStateFormal::CostCenter),
                  QStringLiteral("CodeCostCenter"), QStringLiteral("NameCostCenter"),
                  QStringLiteral("NameCostCenterEN"), fBudLenCostCenter, RightBudCostCenterNew);
              k.kindWord = QStringLiteral("'CostCenter'");
              k.helpTopic = QStringLiteral("196557029");
              k.accTable = QStringLiteral("Tbl_Acc_DefineCostCenter");
              k.exchangeKind = QStringLiteral("DefineCostCenter");
              k.nameLength = 100;
              k.nameWord = QStringLiteral("عنوان مرکز مسئولیت");
              k.useWord = QStringLiteral("مرکز هزینه");
              k.columns = {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد")},
                           {QStringLiteral("NameCostCenter"), QStringLiteral("عنوان")},
                           {QStringLiteral("TypeTask"), QStringLiteral("نوع مسئوليت")},
                           {QStringLiteral("TypeCostCenter"), QStringLiteral("نوع فعاليت")},
                           {QStringLiteral("SActive"), QStringLiteral("وضعيت")}};
              k.excelImport = true;
              k.exportColumns = {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد تفضیلی")},
                                 {QStringLiteral("NameCostCenter"), QStringLiteral("عنوان*")},
                                 {QStringLiteral("NameCostCenterEN"), QStringLiteral("عنوان لاتین")},
                                 {QStringLiteral("IndexTypeCostCenter"), QStringLiteral("کد نوع فعالیت*")},
                                 {QStringLiteral("TypeCostCenter"), QStringLiteral("نوع فعالیت")},
                                 {QStringLiteral("IndexTypeTask"), QStringLiteral("کد نوع مسولیت*")},
                                 {QStringLiteral("TypeTask"), QStringLiteral("نوع مسولیت")},
                                 {QStringLiteral("Active"), QStringLiteral("فعال/غیرفعال")}};
              k.listColumns += QStringLiteral(
                  ", (ARRAY['توليدي', 'خدماتي', 'اداري'])[T1.IndexTypeCostCenter + 1] AS TypeCostCenter"
                  ", (ARRAY['مراكز هزينه', 'مراكز درآمد', 'مراكز سود', 'مراكز سرمايه گذاري'])"
                  "[T1.IndexTypeTask + 1] AS TypeTask");
              return k;
          }(),
          parent)
{
    ComboBox_TypeTask = fChoices(this, "ComboBox_TypeTask",
                                 {QStringLiteral("مراکز هزينه"), QStringLiteral("مراکز درآمد"),
                                  QStringLiteral("مراکز سود"), QStringLiteral("مراکز سرمايه گذاري")});
    ComboBox_TypeCostCenter =
        fChoices(this, "ComboBox_TypeCostCenter",
                 {QStringLiteral("توليدي"), QStringLiteral("خدماتي"), QStringLiteral("اداري")});
    vFieldsLayout->addRow(QStringLiteral("نوع مسئوليت :"), ComboBox_TypeTask);
    vFieldsLayout->addRow(QStringLiteral("نوع فعاليت :"), ComboBox_TypeCostCenter);
    pBindOwn(ComboBox_TypeTask, QStringLiteral("IndexTypeTask"));
    pBindOwn(ComboBox_TypeCostCenter, QStringLiteral("IndexTypeCostCenter"));
}

namespace {
const QStringList CentreTasks{QStringLiteral("مراکز هزينه"), QStringLiteral("مراکز درآمد"),
                              QStringLiteral("مراکز سود"), QStringLiteral("مراکز سرمايه گذاري")};
const QStringList CentreActivities{QStringLiteral("توليدي"), QStringLiteral("خدماتي"),
                                   QStringLiteral("اداري")};

// A type code typed into the workbook: its number when it is one of the list's, else -1.
int fTypeCode(const QString &text, const QStringList &types)
{
    bool number = false;
    const int code = text.toInt(&number);
    return number && code >= 0 && code < types.size() ? code : -1;
}
} // namespace

bool TForm_Bud_DefineCostCenter::fImportTakes(const XlsxSheet &sheet, int row) const
{
    return !fCellText(sheet, row, 1).isEmpty() && !fCellText(sheet, row, 3).isEmpty() &&
           !fCellText(sheet, row, 5).isEmpty();
}

QString TForm_Bud_DefineCostCenter::fImportRow(const XlsxSheet &sheet, int row)
{
    const QString name = fCellText(sheet, row, 1);
    const QString activity = fCellText(sheet, row, 3), task = fCellText(sheet, row, 5);
    const QString status = fCellText(sheet, row, 7);
    if (name.isEmpty()) return QStringLiteral(" عنوان وارد نشده است");
    if (activity.isEmpty()) return QStringLiteral(" کد نوع فعالیت وارد نشده است");
    if (task.isEmpty()) return QStringLiteral(" کد نوع مسئولیت وارد نشده است");
    // A type code the lists do not have is named, not left to fail the insert.
    const int activityCode = fTypeCode(activity, CentreActivities), taskCode = fTypeCode(task, CentreTasks);
    if (activityCode < 0)
        return QStringLiteral(" کد نوع فعالیت ") + fBudQuoted(activity) + QStringLiteral(" نامعتبر است");
    if (taskCode < 0)
        return QStringLiteral(" کد نوع مسئولیت ") + fBudQuoted(task) + QStringLiteral(" نامعتبر است");
    // A blank code takes the proposal among all centres, whatever group the window remembers.
    QString code;
    const int group = std::exchange(vGroup, 0);
    const QString why = fImportCode(sheet, row, code);
    vGroup = group;
    if (!why.isEmpty()) return why;
    if (QString taken = fImportNameTaken(name); !taken.isEmpty()) return taken;
    pBudInsertCodingRow(
        vKind,
        {QStringLiteral("CodeCostCenter"), QStringLiteral("NameCostCenter"),
         QStringLiteral("NameCostCenterEN"), QStringLiteral("IndexTypeCostCenter"),
         QStringLiteral("IndexTypeTask"), QStringLiteral("StateFormal"), QStringLiteral("Active")},
        {code, name, fCellText(sheet, row, 2), activityCode, taskCode, int(BudStateFormal::CostCenter),
         status == QStringLiteral("*") || status == QStringLiteral("فعال") ? 1 : 0});
    return {};
}

QStringList TForm_Bud_DefineCostCenter::fWriteTypeGuides(const QString &folder)
{
    QStringList paths;
    const auto write = [&](const QString &name, const QString &head, const QStringList &types) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
        QTextStream out(&file);
        out << head << u'\n';
        for (int i = 0; i < types.size(); ++i)
            out << i << u'\t' << types.at(i) << u'\n';
        paths << file.fileName();
        return true;
    };
    if (!write(QStringLiteral("TypeTask.txt"), QStringLiteral("کد نوع مسئولیت\tعنوان نوع مسئولیت"),
               CentreTasks) ||
        !write(QStringLiteral("TypeCostCenter.txt"), QStringLiteral("کد نوع فعالیت\tعنوان نوع فعالیت"),
               CentreActivities))
        return {};
    return paths;
}

void TForm_Bud_DefineCostCenter::pAfterExport()
{
    const QStringList paths = fWriteTypeGuides(fTempFilesFolder());
    if (paths.isEmpty()) {
        pMsgError(QStringLiteral("فایل راهنمای کدهای نوع در پوشه ") + fTempFilesFolder() +
                  QStringLiteral(" نوشته نشد"));
        return;
    }
    for (const QString &path : paths)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

TForm_Bud_DefineValuta::TForm_Bud_DefineValuta(QWidget *parent)
    : TForm_Bud_Coding(
          [] {
              BudCodingKind k =
                  fDetailKind(QStringLiteral("Form_Bud_DefineValuta"), QStringLiteral("تعريف ارز"),
                              QStringLiteral("Tbl_Bud_DefineValuta"), int(BudStateFormal::Valuta),
                              QStringLiteral("CodeFormal"), QStringLiteral("NameValuta"),
                              QStringLiteral("NameLatin"), fBudLenValuta);
              k.kindWord = QStringLiteral("'Valuta'");
              k.helpModule.clear();
              k.accTable = QStringLiteral("Tbl_Acc_DefineValuta");
              k.nameLength = 50;
              // A currency may be kept without a name.
              k.nameWord.clear();
              k.primaryOnly = true;
              k.latinTemplate = true;
              k.columns = {{QStringLiteral("CodeFormal"), QStringLiteral("کد تفصيلي")},
                           {QStringLiteral("NameValuta"), QStringLiteral("عنوان")},
                           {QStringLiteral("Country"), QStringLiteral("کشور")},
                           {QStringLiteral("Alpha"), QStringLiteral("اختصار")}};
              return k;
          }(),
          parent)
{
    MyEdit_Country = new TMyEdit(this);
    MyEdit_Country->setObjectName(QStringLiteral("MyEdit_Country"));
    MyEdit_Country->setMaxLength(50);
    MyEdit_Alpha = new TMyEdit(this);
    MyEdit_Alpha->setObjectName(QStringLiteral("MyEdit_Alpha"));
    MyEdit_Alpha->setMaxLength(50);
    chbDefaultValue = new QCheckBox(QStringLiteral("پيش فرض"), this);
    chbDefaultValue->setObjectName(QStringLiteral("chbDefaultValue"));
    vFieldsLayout->addRow(QStringLiteral("کشور :"), MyEdit_Country);
    vFieldsLayout->addRow(QStringLiteral("اختصار :"), MyEdit_Alpha);
    vFieldsLayout->addRow(QString(), chbDefaultValue);
    pBindOwn(MyEdit_Country, QStringLiteral("Country"));
    pBindOwn(MyEdit_Alpha, QStringLiteral("Alpha"));
    // A new currency starts as the default.
    pBindOwn(chbDefaultValue, QStringLiteral("DefaultValue"), 1);
    AclSelectValuta =
        fAddAction("AclSelectValuta", QStringLiteral("لیست ارزها"), [this] { AclSelectValutaExecute(); });
    AclSelectValuta->setEnabled(false);
    connect(AclOk, &QAction::enabledChanged, AclSelectValuta, &QAction::setEnabled);
    vTitleBar->addAction(AclSelectValuta);
}

void TForm_Bud_DefineValuta::AclFetchExecute()
{
    TForm_Bud_Coding::AclFetchExecute();
    vCodeValuta = ADO_List->value(QStringLiteral("CodeValuta")).toInt();
}

void TForm_Bud_DefineValuta::AclClearExecute()
{
    TForm_Bud_Coding::AclClearExecute();
    vCodeValuta = 0;
}

void TForm_Bud_DefineValuta::AclSelectValutaExecute()
{
    if (!fEditing() || MyEdit_Code->isReadOnly()) return;
    // The listed currencies the company has not defined yet.
    const QString sql = fBudOfferedValutasSql();
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeValuta"), QStringLiteral("کد"), QStringLiteral("60"),
                   QStringLiteral("Int"), QStringLiteral("edNone"), QString());
    list.ColumnAdd(QStringLiteral("NameValuta"), QStringLiteral("عنوان"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QString());
    try {
        list.FormInit(sql, QStringLiteral("لیست ارزها"), QString(), {Session.CompanyCode}, false, 0, 0, false,
                      true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    vCodeValuta = list.ADO_MultiList->value(QStringLiteral("CodeValuta")).toInt();
    MyEdit_Name->setText(list.ADO_MultiList->asString(QStringLiteral("NameValuta")));
    MyEdit_Latin->setText(list.ADO_MultiList->asString(QStringLiteral("NameLatin")));
    MyEdit_Country->setText(list.ADO_MultiList->asString(QStringLiteral("Country")));
    MyEdit_Alpha->setText(list.ADO_MultiList->asString(QStringLiteral("Alpha")));
}

void TForm_Bud_DefineValuta::pBeforeWrite()
{
    // One default currency: the others lose the flag in the same transaction (the index refuses two).
    if (chbDefaultValue->isChecked()) pBudClearDefaultValuta(vNew ? 0 : vRecNo);
}

void TForm_Bud_DefineValuta::pExtraValues(QStringList &columns, QVariantList &values) const
{
    columns << QStringLiteral("CodeValuta");
    values << (vCodeValuta > 0 ? vCodeValuta : fBudNextHandValuta());
}

namespace {
const QStringList KindPersona{
    QStringLiteral("مودی مشمول ثبت نام در نظام مالیات"), QStringLiteral("مشمول حقیقی ماده 81 ق.م.م"),
    QStringLiteral("اشخاصی که مشمول ثبت نام در نظام مالیاتی نیستند"), QStringLiteral("مصرف کننده نهایی")};

// A person or company: a detail kind of the budget's own group tree, without a copy from accounting.
BudCodingKind fFormalKind(const QString &name, const QString &caption, const QString &table, int kind,
                          const QString &code, const QString &title, const QString &latin, int (*length)())
{
    BudCodingKind k = fDetailKind(name, caption, table, kind, code, title, latin, length);
    k.groupTable = "Tbl_Bud_DefineGroupFormal";
    k.listColumns = ActiveColumn + QStringLiteral(", G.Name AS NameGroup");
    k.listJoin = QStringLiteral(" LEFT JOIN Tbl_Bud_DefineGroupFormal G ON G.Company = T1.Company"
                                " AND G.RecNo = T1.RNGroupFormal");
    k.nameLength = 50;
    k.latinLength = 50;
    return k;
}
} // namespace

bool TForm_Bud_GroupedFormal::fImportTakes(const XlsxSheet &sheet, int row) const
{
    return !fCellText(sheet, row, 1).isEmpty() || !fCellText(sheet, row, 2).isEmpty();
}

QString TForm_Bud_GroupedFormal::fImportRow(const XlsxSheet &sheet, int row)
{
    const auto &columns = vKind.importColumns;
    QString code;
    if (QString why = fImportCode(sheet, row, code); !why.isEmpty()) return why;
    for (int column : {1, 2})
        if (fCellText(sheet, row, column).isEmpty())
            return u' ' + QString(columns[column].second).remove(u'*') + QStringLiteral(" وارد نشده است");
    // A person is named by name and family together, a company by its title.
    const bool person = BudStateFormal(vKind.formalKind) == BudStateFormal::Persona;
    const QString name =
        person ? fCellText(sheet, row, 1) + u' ' + fCellText(sheet, row, 2) : fCellText(sheet, row, 1);
    if (fBudFormalNameTaken(name))
        return (person ? QStringLiteral(" نام و نام خانوادگی ") : QStringLiteral(" عنوان تفضیلی ")) +
               fBudQuoted(name) + QStringLiteral(" قبلا در سیستم وارد شده");
    QStringList names{QStringLiteral("StateFormal")};
    QVariantList values{vKind.formalKind};
    for (int column = 0; column < columns.size(); ++column) {
        const QString &field = columns[column].first;
        const QString text = fCellText(sheet, row, column);
        names << field;
        if (column == 0)
            values << code;
        else if (field == QLatin1String("Active"))
            values << (text == QStringLiteral("*") || text == QStringLiteral("فعال") ? 1 : 0);
        else
            values << (text.isEmpty() ? QVariant() : QVariant(text));
    }
    pBudInsertCodingRow(vKind, names, values);
    return {};
}

TForm_Bud_GroupedFormal::TForm_Bud_GroupedFormal(const BudCodingKind &kind, QWidget *parent)
    : TForm_Bud_GroupedKind(kind, parent)
{
    AclMembership = fAddAction("AclMembership", QStringLiteral("گروه تفضیلی"), [this] {
        if (ADO_List->isEmpty()) return;
        TForm_Bud_DefineGroupFormal groups(this);
        groups.vRNFormal = vRecNo;
        fShowFormModal(groups);
    });
    pBrowseAction(AclMembership);
    ComboBox_KindPersona = fChoices(this, "ComboBox_KindPersona", KindPersona);
    Domains = new TaxDomainLists(this);
    vFieldsLayout->addRow(QStringLiteral("استان :"), Domains->ComboBox_Ostan);
    vFieldsLayout->addRow(QStringLiteral("حوزه مالیاتی :"), Domains->ComboBox_Domain);
    addEditControls({Domains->ComboBox_Ostan, Domains->ComboBox_Domain});
    try {
        Domains->pOpen();
        if (!ADO_List->isEmpty()) Domains->pShowDomain(ADO_List->value(QStringLiteral("RefDomain")).toInt());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Bud_GroupedFormal::AclFetchExecute()
{
    TForm_Bud_GroupedKind::AclFetchExecute();
    try {
        Domains->pShowDomain(ADO_List->isEmpty() ? 0 : ADO_List->value(QStringLiteral("RefDomain")).toInt());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Bud_GroupedFormal::AclClearExecute()
{
    TForm_Bud_GroupedKind::AclClearExecute();
    try {
        Domains->pShowDomain(0);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Bud_GroupedFormal::pExtraValues(QStringList &columns, QVariantList &values) const
{
    TForm_Bud_GroupedKind::pExtraValues(columns, values);
    columns << QStringLiteral("RefDomain");
    values << Domains->fDomain();
}

TForm_Bud_DefinePersona::TForm_Bud_DefinePersona(QWidget *parent)
    : TForm_Bud_GroupedFormal(
          [] {
              BudCodingKind k =
                  fFormalKind(QStringLiteral("Form_Bud_DefinePersona"), QStringLiteral("معرفي اشخاص"),
                              QStringLiteral("Tbl_Bud_DefinePersona"), int(BudStateFormal::Persona),
                              QStringLiteral("CodePersona"), QStringLiteral("NamePersona"),
                              QStringLiteral("LatinNamePersona"), fBudLenPersona);
              k.groupCaption = QStringLiteral("گروه تفضيلي :");
              k.exchangeKind = QStringLiteral("DefinePersona");
              k.exportTitle = QStringLiteral("لیست تفضیلی اشخاص");
              k.nameWord = QStringLiteral("نام شخص");
              k.nameCaption = QStringLiteral("نام :");
              k.columns = {{QStringLiteral("CodePersona"), QStringLiteral("کد تفصيلي")},
                           {QStringLiteral("NameAndFamily"), QStringLiteral("عنوان")},
                           {QStringLiteral("NationalCode"), QStringLiteral("کد ملی")},
                           {QStringLiteral("NameGroup"), QStringLiteral("گروه تفضيلي")},
                           {QStringLiteral("SActive"), QStringLiteral("وضعيت")}};
              k.listColumns += QStringLiteral(", T1.NamePersona || ' ' || T1.FamilyPersona AS NameAndFamily");
              k.excelImport = true;
              k.importCaptions = true;
              k.importLongCode = QStringLiteral("فرمت استاندارد کد باید");
              k.importColumns = {{QStringLiteral("CodePersona"), QStringLiteral("کد تفضیلی")},
                                 {QStringLiteral("NamePersona"), QStringLiteral("نام*")},
                                 {QStringLiteral("FamilyPersona"), QStringLiteral("نام خانوادگی*")},
                                 {QStringLiteral("Caption"), QStringLiteral("عنوان")},
                                 {QStringLiteral("LatinCaption"), QStringLiteral("عنوان لاتین")},
                                 {QStringLiteral("LatinNamePersona"), QStringLiteral("نام لاتین")},
                                 {QStringLiteral("LatinFamilyPersona"), QStringLiteral("نام خانوادگی لاتین")},
                                 {QStringLiteral("Address"), QStringLiteral("نشانی")},
                                 {QStringLiteral("Active"), QStringLiteral("فعال/غیرفعال")},
                                 {QStringLiteral("NationalCode"), QStringLiteral("کد ملی")},
                                 {QStringLiteral("Tel"), QStringLiteral("تلفن")},
                                 {QStringLiteral("Mobile"), QStringLiteral("موبایل")},
                                 {QStringLiteral("Email"), QStringLiteral("ایمیل")},
                                 {QStringLiteral("AccountNumber"), QStringLiteral("شماره حساب")},
                                 {QStringLiteral("PostalCode"), QStringLiteral("کد پستی")}};
              return k;
          }(),
          parent)
{
    MyEdit_Family = fOwnEdit(vFieldsLayout, "MyEdit_Family", QStringLiteral("نام خانوادگي :"),
                             QStringLiteral("FamilyPersona"), 50);
    fOwnEdit(vFieldsLayout, "MyEdit_LatinFamily", QStringLiteral("نام خانوادگي لاتين :"),
             QStringLiteral("LatinFamilyPersona"), 50)
        ->setLayoutDirection(Qt::LeftToRight);
    fOwnEdit(vFieldsLayout, "MyEdit_Caption", QStringLiteral("عنوان :"), QStringLiteral("Caption"), 50);
    QFormLayout *second = fFieldsColumn();
    ComboBox_Nationality =
        fChoices(this, "ComboBox_Nationality", {QStringLiteral("غير ايراني"), QStringLiteral("ايراني")});
    second->addRow(QStringLiteral("مليت :"), ComboBox_Nationality);
    pBindOwn(ComboBox_Nationality, QStringLiteral("Nationality"), 0, 1);
    MyEdit_NationalCode = fOwnEdit(second, "MyEdit_NationalCode", QStringLiteral("کد ملي :"),
                                   QStringLiteral("NationalCode"), 12, true);
    second->addRow(QStringLiteral("نوع(خریدار/فروشنده):"), ComboBox_KindPersona);
    pBindOwn(ComboBox_KindPersona, QStringLiteral("KindPersona"), 0, 1);
    fOwnEdit(second, "MyEdit_Tel", QStringLiteral("تلفن ثابت :"), QStringLiteral("Tel"), 50);
    fOwnEdit(second, "MyEdit_Mobile", QStringLiteral("تلفن همراه :"), QStringLiteral("Mobile"), 50);
    QFormLayout *third = fFieldsColumn();
    fOwnEdit(third, "MyEdit_Email", QStringLiteral("ايميل :"), QStringLiteral("Email"), 50)
        ->setLayoutDirection(Qt::LeftToRight);
    fOwnEdit(third, "MyEdit_AccountNumber", QStringLiteral("شماره حساب :"), QStringLiteral("AccountNumber"),
             50);
    fOwnEdit(third, "MyEdit_PostalCode", QStringLiteral("کد پستي :"), QStringLiteral("PostalCode"), 10, true);
    fOwnEdit(third, "MyEdit_Address", QStringLiteral("نشاني :"), QStringLiteral("Address"), 300);
}

QString TForm_Bud_DefinePersona::fFormalName() const
{
    return MyEdit_Name->text().trimmed() + u' ' + MyEdit_Family->text().trimmed();
}

bool TForm_Bud_DefinePersona::fErrorOwn()
{
    MyEdit_Family->setText(MyEdit_Family->text().trimmed());
    if (MyEdit_Family->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام خانوادگي شخص"));
        fSetFocus(MyEdit_Family);
        return true;
    }
    if (ComboBox_Nationality->currentIndex() == 1 && MyEdit_NationalCode->text().size() > 10) {
        pMsgDigitFormat(QStringLiteral("طول کد ملی 10"));
        fSetFocus(MyEdit_NationalCode);
        return true;
    }
    return false;
}

TForm_Bud_DefineCompany::TForm_Bud_DefineCompany(QWidget *parent)
    : TForm_Bud_GroupedFormal(
          [] {
              BudCodingKind k =
                  fFormalKind(QStringLiteral("Form_Bud_DefineCompany"), QStringLiteral("معرفي شرکت ها"),
                              QStringLiteral("Tbl_Bud_DefineCompany"), int(BudStateFormal::Company),
                              QStringLiteral("CodeCompany"), QStringLiteral("NameCompany"),
                              QStringLiteral("LatinNameCompany"), fBudLenCompany);
              k.groupCaption = QStringLiteral("گروه شرکت ها :");
              k.exchangeKind = QStringLiteral("DefineCompany");
              k.exportTitle = k.caption;
              k.excelImport = true;
              k.importCaptions = true;
              k.importLongCode = QStringLiteral("فرمت استاندارد کد باید");
              k.importColumns = {{QStringLiteral("CodeCompany"), QStringLiteral("کد تفضیلی")},
                                 {QStringLiteral("Caption"), QStringLiteral("عنوان*")},
                                 {QStringLiteral("NameCompany"), QStringLiteral("نام موسسه*")},
                                 {QStringLiteral("CodeEconomic"), QStringLiteral("کد اقتصادی")},
                                 {QStringLiteral("RegisterNo"), QStringLiteral("شماره ثبت")},
                                 {QStringLiteral("NameSummary"), QStringLiteral("نام اختصاری")},
                                 {QStringLiteral("RegisterDate"), QStringLiteral("تاریخ ثبت")},
                                 {QStringLiteral("Tel"), QStringLiteral("تلفن ثابت")},
                                 {QStringLiteral("Mobile"), QStringLiteral("تلفن همراه")},
                                 {QStringLiteral("Email"), QStringLiteral("ایمیل")},
                                 {QStringLiteral("Address"), QStringLiteral("نشانی")},
                                 {QStringLiteral("PostalCode"), QStringLiteral("کد پستی")},
                                 {QStringLiteral("LatinCaption"), QStringLiteral("عنوان لاتین")},
                                 {QStringLiteral("LatinNameCompany"), QStringLiteral("نام لاتین موسسه")},
                                 {QStringLiteral("Active"), QStringLiteral("فعال/غیرفعال")}};
              k.nameLength = 100;
              k.nameWord = QStringLiteral("نام موسسه");
              k.nameCaption = QStringLiteral("نام موسسه :");
              k.columns = {{QStringLiteral("CodeCompany"), QStringLiteral("کد تفصيلي")},
                           {QStringLiteral("NameCompany"), QStringLiteral("نام موسسه")},
                           {QStringLiteral("LatinNameCompany"), QStringLiteral("نام لاتين موسسه")},
                           {QStringLiteral("NameGroup"), QStringLiteral("گروه شرکت ها")},
                           {QStringLiteral("SActive"), QStringLiteral("وضعيت")}};
              return k;
          }(),
          parent)
{
    MyEdit_Caption =
        fOwnEdit(vFieldsLayout, "MyEdit_Caption", QStringLiteral("عنوان :"), QStringLiteral("Caption"), 50);
    fOwnEdit(vFieldsLayout, "MyEdit_NameSummary", QStringLiteral("نام اختصاري :"),
             QStringLiteral("NameSummary"), 50);
    QFormLayout *second = fFieldsColumn();
    fOwnEdit(second, "MyEdit_CodeEconomic", QStringLiteral("کد اقتصادي :"), QStringLiteral("CodeEconomic"),
             12, true);
    fOwnEdit(second, "MyEdit_NationalCode", QStringLiteral("شناسه ملي :"), QStringLiteral("NationalCode"), 11,
             true);
    MyEdit_RegisterDate = new TMyEdit(this);
    MyEdit_RegisterDate->setObjectName(QStringLiteral("MyEdit_RegisterDate"));
    MyEdit_RegisterDate->setMaxLength(10);
    MyEdit_RegisterDate->setPlaceholderText(QStringLiteral("____/__/__"));
    second->addRow(QStringLiteral("تاريخ ثبت :"), MyEdit_RegisterDate);
    pBindOwn(MyEdit_RegisterDate, QStringLiteral("RegisterDate"));
    fOwnEdit(second, "MyEdit_RegisterNo", QStringLiteral("شـمـاره ثبت :"), QStringLiteral("RegisterNo"), 30,
             true);
    second->addRow(QStringLiteral("نوع(خریدار/فروشنده):"), ComboBox_KindPersona);
    pBindOwn(ComboBox_KindPersona, QStringLiteral("KindPersona"));
    // The list's index is stored; a new company starts on the second type.
    ComboBox_TypeCompany = new QComboBox(this);
    ComboBox_TypeCompany->setObjectName(QStringLiteral("ComboBox_TypeCompany"));
    ComboBox_TypeCompany->addItems(fBudCompanyTypes());
    second->addRow(QStringLiteral("نوع موسسه :"), ComboBox_TypeCompany);
    pBindOwn(ComboBox_TypeCompany, QStringLiteral("TypeCompany"), 0, 1);
    QFormLayout *third = fFieldsColumn();
    fOwnEdit(third, "MyEdit_Tel", QStringLiteral("تلفن :"), QStringLiteral("Tel"), 50);
    fOwnEdit(third, "MyEdit_Mobile", QStringLiteral("موبايل :"), QStringLiteral("Mobile"), 50);
    fOwnEdit(third, "MyEdit_Email", QStringLiteral("ايميل :"), QStringLiteral("Email"), 50)
        ->setLayoutDirection(Qt::LeftToRight);
    fOwnEdit(third, "MyEdit_PostalCode", QStringLiteral("کد پستي :"), QStringLiteral("PostalCode"), 10, true);
    fOwnEdit(third, "MyEdit_Address", QStringLiteral("نشاني :"), QStringLiteral("Address"), 300);

    AclShowEmployee = fAddAction("AclShowEmployee", QStringLiteral("معرفي پرسنل شرکت"), [this] {
        if (ADO_List->isEmpty() || fEditing()) return;
        TForm_Acc_DefineEmployee employees(this);
        employees.pUseTables(QStringLiteral("Tbl_Bud_DefineEmployee"), QStringLiteral("View_Bud_DefineEmployee"));
        employees.pManagerForm(vRecNo, MyEdit_Name->text());
        fShowFormModal(employees);
    });
    pBrowseAction(AclShowEmployee);
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] {
        if (!fEditing() && fEmployeeSearchDialog(this, vEmployeeFilter)) CADO_DefineCampany(vEmployeeFilter);
    });
    pBrowseAction(AclFilter);
}

void TForm_Bud_DefineCompany::CADO_DefineCampany(const QList<QPair<QString, QString>> &filter)
{
    QVariantList values;
    const QString condition = fEmployeeCondition(QStringLiteral("View_Bud_DefineEmployee"), filter, values);
    try {
        pOpenBudCodingList(*ADO_List, fKind(), vOpenedForRecNo, condition, values);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    AclSearchExecute();
}

bool TForm_Bud_DefineCompany::fErrorOwn()
{
    MyEdit_Caption->setText(MyEdit_Caption->text().trimmed());
    if (MyEdit_Caption->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        fSetFocus(MyEdit_Caption);
        return true;
    }
    const QString date = MyEdit_RegisterDate->text().trimmed();
    if (!date.isEmpty() && !fValidSolarDate(date)) {
        pMsgInvalid(QStringLiteral("تاريخ ثبت"));
        fSetFocus(MyEdit_RegisterDate);
        return true;
    }
    return false;
}

TForm_Bud_DefineCellar::TForm_Bud_DefineCellar(QWidget *parent)
    : TForm_Bud_Coding(
          [] {
              BudCodingKind k =
                  fDetailKind(QStringLiteral("Form_Bud_DefineCellar"), QStringLiteral("انبار"),
                              QStringLiteral("Tbl_Bud_DefineCellar"), int(BudStateFormal::Cellar),
                              QStringLiteral("CodeCellar"), QStringLiteral("NameCellar"),
                              QStringLiteral("LatinName"), fBudLenCellar);
              k.rightNew = RightBudCellarNew;
              k.rightEdit = RightBudCellarEdit;
              k.rightDelete = RightBudCellarDelete;
              k.rightActive = RightBudCellarEdit;
              k.exchangeModule = QStringLiteral("Clr");
              k.exchangeKind = QStringLiteral("DefineCellar");
              k.nameLength = 100;
              k.latinLength = 100;
              k.codeWord = QStringLiteral("کد انبار");
              k.nameWord = QStringLiteral("عنوان انبار");
              // Titles repeat across inventory kinds; within one the window and the server refuse them.
              k.names = BudCodingKind::Names::Free;
              k.helpModule.clear();
              k.columns = {{QStringLiteral("CodeCellar"), QStringLiteral("کد")},
                           {QStringLiteral("NameCellar"), QStringLiteral("عنوان")},
                           {QStringLiteral("NameKind"), QStringLiteral("نوع انبار")},
                           {QStringLiteral("NameCellarage"), QStringLiteral("مسئول انبار")},
                           {QStringLiteral("SActive"), QStringLiteral("وضعيت")}};
              // The owning server matters only when the company works on several servers.
              if (Session.MultiServerMode)
                  k.columns.insert(3, {QStringLiteral("ServerDes"), QStringLiteral("فعال در سرور")});
              k.listColumns =
                  ActiveColumn + QStringLiteral(", K.NameKind, P.NamePersona || ' ' || P.FamilyPersona"
                                                " AS NameCellarage, TDS.ServerDes");
              k.listJoin = QStringLiteral(" LEFT JOIN Tbl_Clr_DefineCellarKind K ON K.Company = T1.Company"
                                          " AND K.CodeKind = left(T1.CodeCellar, length(K.CodeKind))"
                                          " LEFT JOIN Tbl_Bud_DefinePersona P ON P.Company = T1.Company AND "
                                          "P.CodePersona = T1.CodeCellarage"
                                          " LEFT JOIN Rep.Tbl_DefineServer TDS ON TDS.Company = T1.Company"
                                          " AND TDS.ServerCode = T1.ServerCodeOwner");
              return k;
          }(),
          parent)
{
    ComboBox_Filter = new QComboBox(this);
    ComboBox_Filter->setObjectName(QStringLiteral("ComboBox_Filter"));
    ComboBox_Filter->addItem(QStringLiteral("همه انبارها"), QString());
    pAddCellarKinds(ComboBox_Filter);
    auto *filter = new QWidget(this);
    auto *row = new QHBoxLayout(filter);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("نوع انبار :"), filter));
    row->addWidget(ComboBox_Filter);
    row->addStretch(1);
    vTitleBar->addWidget(filter);
    addBrowseControls({ComboBox_Filter});
    connect(ComboBox_Filter, &QComboBox::currentIndexChanged, this, [this] {
        const QString kind = fKindCode();
        const int field = ADO_List->fieldIndex(QStringLiteral("CodeCellar"));
        if (kind.isEmpty())
            ADO_List->clearFilter();
        else
            ADO_List->setFilter([kind, field](const QVariantList &row) {
                return row.value(field).toString().startsWith(kind);
            });
        AclSearchExecute();
    });

    ComboBox_Cellarage = new QComboBox(this);
    ComboBox_Cellarage->setObjectName(QStringLiteral("ComboBox_Cellarage"));
    ComboBox_Cellarage->addItem(QString(), QString());
    for (const KeyName &person : fBudActivePersons())
        ComboBox_Cellarage->addItem(person.name, person.key.toString());
    vFieldsLayout->addRow(QStringLiteral("مسئول انبار :"), ComboBox_Cellarage);
    addEditControls({ComboBox_Cellarage});
    QFormLayout *second = fFieldsColumn();
    fOwnEdit(second, "MyEdit_Tel", QStringLiteral("تلفن :"), QStringLiteral("Tel"), 50);
    fOwnEdit(second, "MyEdit_Address", QStringLiteral("نشاني :"), QStringLiteral("Address"), 300);
    fOwnEdit(second, "MyEdit_Des", QStringLiteral("توضيحات :"), QStringLiteral("Des"), 500);
    ComboBox_Server = new QComboBox(this);
    ComboBox_Server->setObjectName(QStringLiteral("ComboBox_Server"));
    ComboBox_Server->addItem(QString(), QVariant());
    if (Session.MultiServerMode) {
        for (const KeyName &server : fBudServers())
            ComboBox_Server->addItem(server.name, server.key);
        second->addRow(QStringLiteral("سرور :"), ComboBox_Server);
        addEditControls({ComboBox_Server});
    } else {
        ComboBox_Server->hide();
    }
    AclPermissionCellar = fAddAction(
        "AclPermissionCellar", QStringLiteral("حقوق دسترسي"), [this] { AclPermissionCellarExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_1));
    auto *rights = new QToolBar(this);
    rights->setObjectName(QStringLiteral("ToolBar_Permission"));
    rights->addAction(AclPermissionCellar);
    vTitleBar->addWidget(rights);
    pBrowseAction(AclPermissionCellar);
    // Without the right the bar is not offered at all; the server refuses the rights' rows anyway.
    rights->setVisible(!fAccessDenied(QString(), RightBudCellarPermissions));
}

void TForm_Bud_DefineCellar::AclPermissionCellarExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    if (fAccessDenied(QStringLiteral("تغییر"), RightBudCellarPermissions, vRecNo, true,
                      QStringLiteral("[dbo].[Tbl_Bud_DefineCellar]")))
        return;
    TForm_Clr_PermissionCellar rights(this, QStringLiteral("Tbl_Bud_PermissionCellar"));
    rights.pManageForm(ADO_List);
    fShowFormModal(rights);
    AclSearchExecute();
}

QString TForm_Bud_DefineCellar::fKindCode() const
{
    return ComboBox_Filter->currentData().toString();
}

void TForm_Bud_DefineCellar::AclNewExecute()
{
    if (fKindCode().isEmpty()) {
        pMsgError(QStringLiteral("نوع انبار را مشخص کنید."));
        return;
    }
    TForm_Bud_Coding::AclNewExecute();
    if (fEditing()) MyEdit_Code->setText(fKindCode());
}

void TForm_Bud_DefineCellar::AclFetchExecute()
{
    TForm_Bud_Coding::AclFetchExecute();
    ComboBox_Cellarage->setCurrentIndex(
        std::max(0, ComboBox_Cellarage->findData(ADO_List->asString(QStringLiteral("CodeCellarage")))));
    ComboBox_Server->setCurrentIndex(
        std::max(0, ComboBox_Server->findData(ADO_List->value(QStringLiteral("ServerCodeOwner")))));
}

void TForm_Bud_DefineCellar::AclClearExecute()
{
    TForm_Bud_Coding::AclClearExecute();
    ComboBox_Cellarage->setCurrentIndex(0);
    ComboBox_Server->setCurrentIndex(0);
}

bool TForm_Bud_DefineCellar::fErrorOwn()
{
    const QString kind = fKindCode().isEmpty() ? MyEdit_Code->text().left(Budget().ClrLenKind) : fKindCode();
    if (!MyEdit_Code->text().startsWith(kind) || MyEdit_Code->text().size() <= kind.size()) {
        pMsgEnter(QStringLiteral("کد انبار"));
        fSetFocus(MyEdit_Code);
        return true;
    }
    if (fBudCellarTitleTaken(kind, MyEdit_Name->text(), vNew ? 0 : vRecNo)) {
        pMsgDuplicate(QStringLiteral("نام انبار"));
        fSetFocus(MyEdit_Name);
        return true;
    }
    if (Session.MultiServerMode && ComboBox_Server->currentIndex() <= 0) {
        pMsgEnter(QStringLiteral("سرور"));
        fSetFocus(ComboBox_Server);
        return true;
    }
    return false;
}

bool TForm_Bud_DefineCellar::fInUse()
{
    const QStringList uses = fUses();
    if (uses.isEmpty()) return false;
    pMsgError(uses.contains(QStringLiteral("حقوق دسترسي انبار"))
                  ? QStringLiteral("برای انبار حقوق دسترسی مشخص شده است.")
                  : QStringLiteral("انبار انتخابی در عملیات انبار استفاده شده است."));
    return true;
}

void TForm_Bud_DefineCellar::pExtraValues(QStringList &columns, QVariantList &values) const
{
    columns << QStringLiteral("CodeCellarage");
    const QString code = ComboBox_Cellarage->currentData().toString();
    values << (code.isEmpty() ? QVariant() : QVariant(code));
    columns << QStringLiteral("ServerCodeOwner");
    values << ComboBox_Server->currentData();
}

TForm_Bud_CodingsTree::TForm_Bud_CodingsTree(QWidget *parent)
    : TForm_Acc_CodingsTree({"dbo.SP_Bud_ManageCodingsTree(?, ?)", true,
                             QStringLiteral("TForm_Bud_DefineTotal"), QStringLiteral("TForm_Bud_DefineMoein"),
                             QStringLiteral("Rep_Bud_DefineGroupTotalMoein"), QStringLiteral("کدینگ حسابداری")},
                            parent)
{
    setObjectName(QStringLiteral("Form_Bud_CodingsTree"));
}

void TForm_Bud_CodingsTree::pOpenLevel(const QString &formClass, const QVariantList &arguments)
{
    const QString code = arguments.value(0).toString(), name = arguments.value(1).toString();
    const int recNo = arguments.value(2).toInt();
    if (formClass == QLatin1String("TForm_Bud_DefineTotal"))
        ::pOpenLevel<TForm_Bud_DefineTotal>(this, code, name, recNo);
    else
        ::pOpenLevel<TForm_Bud_DefineMoein>(this, code, name, recNo);
}
