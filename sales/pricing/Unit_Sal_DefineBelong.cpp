#include "pricing/Unit_Sal_DefineBelong.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "master/Unit_Sal_BaseDataExchange.h"
#include "pricing/Unit_Sal_Clause.h"
#include "pricing/Unit_Sal_DefineBelongData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QToolBar>

namespace SalBelong {
QStringList fOperationTypes()
{
    return {QStringLiteral("فروش داخلي"), QStringLiteral("فروش خارجي")};
}
QStringList fEffectTypes()
{
    return {QStringLiteral("تعدادي"), QStringLiteral("ريالي")};
}
QStringList fDistricts()
{
    return {QStringLiteral("کالا"), QStringLiteral("خدمات"), QStringLiteral("دارایی ثابت"),
            QStringLiteral("کالا و خدمات")};
}
QStringList fBelongTypes()
{
    return {QStringLiteral("افزاينده"), QStringLiteral("کاهنده"), QStringLiteral("خنثي")};
}
QStringList fCalTypes()
{
    return {QStringLiteral("تاثير در جمع کل"), QStringLiteral("تاثير در جمع محصول")};
}
QStringList fDocumentUses()
{
    // The third, "پيش فرض", is never chosen here.
    return {QStringLiteral("اجباري"), QStringLiteral("اختياري")};
}
QStringList fCosts()
{
    return {QStringLiteral("مقداري"), QStringLiteral("ريالي"), QStringLiteral("مساوي")};
}
QStringList fAmountTypes()
{
    return {QStringLiteral("قطعي"), QStringLiteral("غير قطعي")};
}
QStringList fRelations()
{
    return {QStringLiteral("مستقل"),
            QStringLiteral("مرتبط با کالا يا خدمات"),
            QStringLiteral("مرتبط با مشتري"),
            QStringLiteral("مرتبط با مشتري و کالا يا خدمات"),
            QStringLiteral("مرتبط با محل تحويل"),
            QStringLiteral("مرتبط با مراکز فروش"),
            QStringLiteral("مرتبط با نحوه فروش")};
}
QStringList fValues()
{
    return {QStringLiteral("مبلغي"), QStringLiteral("درصدي"), QStringLiteral("في")};
}
QStringList fSpecials()
{
    return {QStringLiteral("هيچکدام"),
            QStringLiteral("ماليات بر ارزش افزوده"),
            QStringLiteral("عوارض بر ارزش افزوده"),
            QStringLiteral("تخفيف مبلغي فروشگاه"),
            QStringLiteral("تخفيف درصدي فروشگاه"),
            QStringLiteral("عدم محاسبه در گزارش ماده 169")};
}
QString fCaptionSql(const QString &column, const QStringList &captions)
{
    QString sql = QStringLiteral("(CASE %1").arg(column);
    for (int i = 0; i < captions.size(); ++i)
        sql += QStringLiteral(" WHEN %1 THEN %2").arg(i + 1).arg(fQuoted(captions.at(i)));
    return sql + QStringLiteral(" END)::varchar(100)");
}
} // namespace SalBelong

namespace {
QComboBox *fChoice(const QStringList &captions, QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(captions);
    return box;
}

// Enables or disables one entry of a choice.
void pEnableEntry(QComboBox *box, int position, bool enabled)
{
    if (auto *model = qobject_cast<QStandardItemModel *>(box->model()))
        if (QStandardItem *item = model->item(position)) item->setEnabled(enabled);
}

void pSetEditable(QWidget *field, bool editable)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setReadOnly(!editable);
    else if (field)
        field->setEnabled(editable);
}

// Prints (1), previews (2) or designs (3) the window's list over its template, under right 31.
void pPrintList(int mode, const QString &report, const QString &caption, const DataSet &list)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportQuery(mode, report, caption, list);
}

const char *const GroupCodeIndex = "tbl_definegroupbelong_code";
const char *const GroupNameIndex = "tbl_definegroupbelong_name";
const char *const BelongCodeIndex = "tbl_definebelong_code";
const char *const BelongNameIndex = "tbl_definebelong_name";
} // namespace

// ---- Groups ----

TForm_Sal_DefineGroupBelong::TForm_Sal_DefineGroupBelong(QWidget *parent)
    : TForm_Clr_List({"Form_Sal_DefineGroupBelong", QStringLiteral("گروه عوامل"),
                      QStringLiteral("Sal.Tbl_DefineGroupBelong"), 3064, 3065, 3066,
                      QStringLiteral("Rep_Sal_GroupBelong"), false},
                     parent)
{
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_DefineGroupBelong");
    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    MyEdit_Code->SetEditMode(edDigit);
    MyEdit_Code->setMaxLength(SalSession.SalLenGBelong);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(50);
    MyEdit_NameEN = new TMyEdit(this);
    MyEdit_NameEN->setMaxLength(50);
    MyEdit_NameEN->SetEnterLanguage(TLanguage::EN);
    ComboBox_OperationType = fChoice(SalBelong::fOperationTypes(), this, "ComboBox_OperationType");
    ComboBox_EffectType = fChoice(SalBelong::fEffectTypes(), this, "ComboBox_EffectType");
    ComboBox_DistrictSale = fChoice(SalBelong::fDistricts(), this, "ComboBox_DistrictSale");
    vFieldsLayout->addRow(QStringLiteral("کـــــــــــد :"), MyEdit_Code);
    vFieldsLayout->addRow(QStringLiteral("عــنــــــوان :"), MyEdit_Name);
    vFieldsLayout->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameEN);
    vFieldsLayout->addRow(QStringLiteral("نوع عمليات :"), ComboBox_OperationType);
    vFieldsLayout->addRow(QStringLiteral("عملکرد عامل :"), ComboBox_EffectType);
    vFieldsLayout->addRow(QStringLiteral("حوزه فروش :"), ComboBox_DistrictSale);
    vFields.bindText(MyEdit_Code, QStringLiteral("GroupCode"));
    vFields.bindText(MyEdit_Name, QStringLiteral("GroupName"));
    vFields.bindText(MyEdit_NameEN, QStringLiteral("GroupNameEN"));
    // A new group: domestic sale, rial, fixed assets.
    vFields.bindList(ComboBox_OperationType, QStringLiteral("IndexOperationType"), 1, 0);
    vFields.bindList(ComboBox_EffectType, QStringLiteral("IndexEffectType"), 1, 1);
    vFields.bindList(ComboBox_DistrictSale, QStringLiteral("IndexDistrictSale"), 1, 2);
    AclPrintPreview->setText(QStringLiteral("نمايش"));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"),
                               [this] { pPrintList(3, vSpec.printTemplate, windowTitle(), *ADO_List); });
    vToolBar->addActions({AclPrinting, AclPrintSetup, AclExit});
    pReadList();
    pAddGrid({{QStringLiteral("GroupCode"), QStringLiteral("کد")},
              {QStringLiteral("GroupName"), QStringLiteral("عنوان")},
              {QStringLiteral("OperationType"), QStringLiteral("نوع عمليات")},
              {QStringLiteral("EffectType"), QStringLiteral("ويژگي")},
              {QStringLiteral("SaleType"), QStringLiteral("حوزه فروش")}});
    // Sending on a head office, receiving on a branch.
    if (const ExchangeKind *kind = fSalExchangeKind(QStringLiteral("DefineGroupBelong")))
        pAddExchangeActions(*kind);
    AclSearchExecute();
    resize(640, 520);
}

TForm_Sal_DefineGroupBelong::~TForm_Sal_DefineGroupBelong() = default;

void TForm_Sal_DefineGroupBelong::AclPrintingExecute()
{
    pPrintList(1, vSpec.printTemplate, windowTitle(), *ADO_List);
}

void TForm_Sal_DefineGroupBelong::pReadList()
{
    const SqlStatement list = SalBelongData::fGroupList();
    pOpenList(list.sql, list.values);
}

bool TForm_Sal_DefineGroupBelong::fHasFactors() const
{
    return fRecNo() != 0 && SalBelongData::fGroupHasFactors(fRecNo());
}

void TForm_Sal_DefineGroupBelong::AclNewExecute()
{
    TForm_Clr_List::AclNewExecute();
    if (fEditing()) fSetFocus(MyEdit_Code);
}

void TForm_Sal_DefineGroupBelong::AclEditExecute()
{
    if (ADO_List->isEmpty()) return;
    const bool held = fHasFactors();
    TForm_Clr_List::AclEditExecute();
    if (!fEditing()) return;
    // A group with factors may be opened, but none of its fields changes.
    for (QWidget *field : vFields.fControls())
        pSetEditable(field, !held);
}

bool TForm_Sal_DefineGroupBelong::fErrorInsert()
{
    const QString code = MyEdit_Code->text().trimmed();
    const auto refuse = [](QWidget *box) {
        fSetFocus(box);
        return true;
    };
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد"));
        return refuse(MyEdit_Code);
    }
    if (code.length() != SalSession.SalLenGBelong) {
        pMsgDigitFormat(QStringLiteral("کد ") + QString::number(SalSession.SalLenGBelong));
        return refuse(MyEdit_Code);
    }
    const int self = vNew ? 0 : fRecNo();
    if (SalBelongData::fGroupCodeTaken(code, self)) {
        pMsgDuplicate(QStringLiteral("کد"));
        return refuse(MyEdit_Code);
    }
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        return refuse(MyEdit_Name);
    }
    if (SalBelongData::fGroupNameTaken(MyEdit_Name->text(), self)) {
        pMsgDuplicate(QStringLiteral("عنوان"));
        return refuse(MyEdit_Name);
    }
    return false;
}

bool TForm_Sal_DefineGroupBelong::fInUse()
{
    if (!fHasFactors()) return false;
    pMsgError(QStringLiteral("از گروه عامل انتخابی در معرفی عوامل استفاده شده است."));
    return true;
}

void TForm_Sal_DefineGroupBelong::pSave()
{
    try {
        TForm_Clr_List::pSave();
    } catch (const SqlError &e) {
        // Another user took the code or the title meanwhile: the unique index refused it.
        for (const auto &[index, word, box] :
             {std::tuple{GroupCodeIndex, QStringLiteral("کد"), MyEdit_Code},
              std::tuple{GroupNameIndex, QStringLiteral("عنوان"), MyEdit_Name}}) {
            if (!fIsUniqueViolation(e.text, index)) continue;
            ADO_List->cancel();
            pMsgDuplicate(word);
            fSetFocus(box);
            throw ActionAborted();
        }
        ADO_List->cancel();
        throw;
    }
}

// ---- Factors ----

TForm_Sal_DefineBelong::TForm_Sal_DefineBelong(QWidget *parent)
    : TForm_Clr_List({"Form_Sal_DefineBelong", QStringLiteral("عوامل فروش"),
                      QStringLiteral("Sal.Tbl_DefineBelong"), 3068, 3069, 3070,
                      QStringLiteral("Rep_Sal_DefineBelong"), false},
                     parent)
{
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_DefineBelong");
    ComboBox_Filter = new QComboBox(this);
    ComboBox_Filter->setObjectName(QStringLiteral("ComboBox_Filter"));
    ComboBox_Filter->addItem(QStringLiteral("همه گروه ها"));
    for (const SalBelongData::Group &group : SalBelongData::fGroups()) {
        vGroups.append({group.recNo, group.code, group.operation, group.effect, group.district});
        ComboBox_Filter->addItem(group.name);
    }

    MyEdit_GroupCode = new TMyEdit(this);
    MyEdit_GroupCode->setReadOnly(true);
    MyEdit_GroupCode->setMaximumWidth(60);
    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    MyEdit_Code->SetEditMode(edDigit);
    MyEdit_Code->setMaxLength(qMax(1, SalSession.SalLenBelong - SalSession.SalLenGBelong));
    MyEdit_Code->setMaximumWidth(80);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(100);
    MyEdit_NameEN = new TMyEdit(this);
    MyEdit_NameEN->setMaxLength(100);
    MyEdit_NameEN->SetEnterLanguage(TLanguage::EN);
    MyEdit_CalOrdering = new TMyEdit(this);
    MyEdit_CalOrdering->setObjectName(QStringLiteral("MyEdit_CalOrdering"));
    MyEdit_CalOrdering->SetEditMode(edDigit);
    MyEdit_CalOrdering->setMaxLength(6);
    MyEdit_CalOrdering->setMaximumWidth(80);
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_SeparatePrintcolumn = new QCheckBox(QStringLiteral("ستون مجزا در چاپ"), this);
    CheckBox_AccountingShow = new QCheckBox(QStringLiteral("نمايش عامل خنثی در اسناد حسابداري"), this);
    CheckBox_SaleShow = new QCheckBox(QStringLiteral("نمايش در اسناد فروش"), this);
    CheckBox_Factor = new QCheckBox(QStringLiteral("اضافه شدن عامل در فاکتور"), this);
    RadioGroup_BelongType = fChoice(SalBelong::fBelongTypes(), this, "RadioGroup_BelongType");
    RadioGroup_CalType = fChoice(SalBelong::fCalTypes(), this, "RadioGroup_CalType");
    RadioGroup_DocumentUse = fChoice(SalBelong::fDocumentUses(), this, "RadioGroup_DocumentUse");
    RadioGroup_Cost = fChoice(SalBelong::fCosts(), this, "RadioGroup_Cost");
    RadioGroup_AmountType = fChoice(SalBelong::fAmountTypes(), this, "RadioGroup_AmountType");
    RadioGroup_Relation = fChoice(SalBelong::fRelations(), this, "RadioGroup_Relation");
    RadioGroup_Value = fChoice(SalBelong::fValues(), this, "RadioGroup_Value");
    RadioGroup_Special = fChoice(SalBelong::fSpecials(), this, "RadioGroup_Special");
    RadioGroup_IndexEffect =
        fChoice({QStringLiteral("بدهکار"), QStringLiteral("بستانکار")}, this, "RadioGroup_IndexEffect");
    // The shop's discounts are chosen by the shop's windows.
    pEnableEntry(RadioGroup_Special, 3, false);
    pEnableEntry(RadioGroup_Special, 4, false);

    vFields.bindText(MyEdit_Name, QStringLiteral("BelongName"));
    vFields.bindText(MyEdit_NameEN, QStringLiteral("BelongNameEN"));
    vFields.bindNumber(MyEdit_CalOrdering, QStringLiteral("CalOrdering"));
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);
    vFields.bindSwitch(CheckBox_SeparatePrintcolumn, QStringLiteral("SeparatePrintcolumn"), false);
    vFields.bindSwitch(CheckBox_AccountingShow, QStringLiteral("AccountingShow"), true);
    vFields.bindSwitch(CheckBox_SaleShow, QStringLiteral("SaleShow"), true);
    vFields.bindSwitch(CheckBox_Factor, QStringLiteral("Factor"), true);
    // A new factor: an addition on the document total, optional, by quantity, not definitive, independent,
    // by amount, no special case.
    vFields.bindList(RadioGroup_BelongType, QStringLiteral("IndexBelongType"), 1, 0);
    vFields.bindList(RadioGroup_CalType, QStringLiteral("IndexCalType"), 1, 0);
    vFields.bindList(RadioGroup_DocumentUse, QStringLiteral("IndexDocumentUse"), 1, 1);
    vFields.bindList(RadioGroup_Cost, QStringLiteral("IndexCost"), 1, 0);
    vFields.bindList(RadioGroup_AmountType, QStringLiteral("IndexAmountType"), 1, 1);
    vFields.bindList(RadioGroup_Relation, QStringLiteral("IndexRelation"), 1, 0);
    vFields.bindList(RadioGroup_Value, QStringLiteral("IndexValue"), 1, 0);
    vFields.bindList(RadioGroup_Special, QStringLiteral("IndexSpecial"), 1, 0);
    vFields.bindList(RadioGroup_IndexEffect, QStringLiteral("AccountingEffectIndex"), 0, -1);

    // The top: filter, code, titles and flags; then the group's properties and the choices in a grid.
    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("گروه عامل :"), this), 0, 0);
    top->addWidget(ComboBox_Filter, 0, 1);
    auto *code = new QHBoxLayout;
    code->addWidget(MyEdit_GroupCode);
    code->addWidget(MyEdit_Code);
    code->addStretch();
    top->addWidget(new QLabel(QStringLiteral("کــــــد :"), this), 0, 2);
    top->addLayout(code, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("عنوان :"), this), 1, 0);
    top->addWidget(MyEdit_Name, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("عنوان لاتين :"), this), 1, 2);
    top->addWidget(MyEdit_NameEN, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("اولويت محاسبه :"), this), 2, 0);
    top->addWidget(MyEdit_CalOrdering, 2, 1);
    auto *flags = new QHBoxLayout;
    flags->addWidget(CheckBox_IsActive);
    flags->addWidget(CheckBox_SeparatePrintcolumn);
    flags->addStretch();
    top->addLayout(flags, 2, 3);
    vFieldsLayout->addRow(top);

    auto *group = new QGroupBox(QStringLiteral("خصوصيات عامل"), this);
    auto *groupLayout = new QHBoxLayout(group);
    Label_EffectType = new QLabel(group);
    Label_OperationType = new QLabel(group);
    Label_DistrictSale = new QLabel(group);
    for (const auto &[caption, label] : {std::pair{QStringLiteral("ويژگي :"), Label_EffectType},
                                         std::pair{QStringLiteral("نوع عمليات :"), Label_OperationType},
                                         std::pair{QStringLiteral("حوزه فروش :"), Label_DistrictSale}}) {
        groupLayout->addWidget(new QLabel(caption, group));
        groupLayout->addWidget(label);
        groupLayout->addSpacing(24);
    }
    groupLayout->addStretch();
    vFieldsLayout->addRow(group);

    auto *choices = new QGridLayout;
    const QList<std::pair<QString, QComboBox *>> boxes{
        {QStringLiteral("نوع عامل :"), RadioGroup_BelongType},
        {QStringLiteral("نحوه محاسبه :"), RadioGroup_CalType},
        {QStringLiteral("استفاده در اسناد :"), RadioGroup_DocumentUse},
        {QStringLiteral("نحوه تسهيم :"), RadioGroup_Cost},
        {QStringLiteral("نوع مبلغ :"), RadioGroup_AmountType},
        {QStringLiteral("نحوه ارتباط :"), RadioGroup_Relation},
        {QStringLiteral("عملکرد :"), RadioGroup_Value},
        {QStringLiteral("حالت هاي خاص :"), RadioGroup_Special}};
    for (int i = 0; i < boxes.size(); ++i) {
        choices->addWidget(new QLabel(boxes[i].first, this), i / 4, (i % 4) * 2);
        choices->addWidget(boxes[i].second, i / 4, (i % 4) * 2 + 1);
    }
    vFieldsLayout->addRow(choices);
    auto *warning =
        new QLabel(QStringLiteral("انتخاب حالت های خاص به منظور جداسازی عامل در پرینت فاکتور ، گزارش "
                                  "ماده 169 و ... الزامیست!"),
                   this);
    warning->setStyleSheet(QStringLiteral("color: #a00000"));
    vFieldsLayout->addRow(warning);
    auto *show = new QGroupBox(this);
    show->setObjectName(QStringLiteral("GroupBox_Show"));
    auto *showLayout = new QHBoxLayout(show);
    showLayout->addWidget(CheckBox_SaleShow);
    showLayout->addWidget(CheckBox_Factor);
    showLayout->addWidget(CheckBox_AccountingShow);
    auto *effect = new QLabel(QStringLiteral("تاثیر عامل خنثی در سند حسابداری :"), show);
    effect->setObjectName(QStringLiteral("Label_IndexEffect"));
    showLayout->addWidget(effect);
    showLayout->addWidget(RadioGroup_IndexEffect);
    showLayout->addStretch();
    vFieldsLayout->addRow(show);

    AclClause = fAddAction("AclClause", QStringLiteral("تعيين شرط"), [this] { AclClauseExecute(); });
    // The conditions' tool is shown to whoever may define conditions.
    AclClause->setVisible(!fAccessDenied(QString(), 3118));
    AclPrintPreview->setText(QStringLiteral("نمايش"));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"),
                               [this] { pPrintList(3, vSpec.printTemplate, windowTitle(), *ADO_List); });
    vToolBar->addActions({AclPrinting, AclPrintSetup, AclClause, AclExit});

    pReadList();
    pAddGrid({{QStringLiteral("GroupName"), QStringLiteral("عنوان گروه")},
              {QStringLiteral("BelongCode"), QStringLiteral("کد عامل")},
              {QStringLiteral("BelongName"), QStringLiteral("عنوان عامل")},
              {QStringLiteral("CalOrdering"), QStringLiteral("اولويت محاسبه")},
              {QStringLiteral("BelongType"), QStringLiteral("نوع عامل")},
              {QStringLiteral("Relation"), QStringLiteral("نحوه ارتباط")}});
    addEditControls({MyEdit_Code});
    addBrowseControls({ComboBox_Filter});
    connect(ComboBox_Filter, &QComboBox::currentIndexChanged, this, [this] { ComboBox_FilterChange(); });
    for (QComboBox *box : {RadioGroup_BelongType, RadioGroup_CalType, RadioGroup_Relation, RadioGroup_Value})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { pApplyRules(); });
    connect(CheckBox_AccountingShow, &QCheckBox::toggled, this, [this] { pApplyRules(); });
    connect(ADO_List, &DataSet::currentChanged, this, [this] {
        if (!fEditing()) pShowGroup();
    });
    if (const ExchangeKind *kind = fSalExchangeKind(QStringLiteral("DefineBelong")))
        pAddExchangeActions(*kind);
    AclSearchExecute();
    resize(1180, 700);
}

TForm_Sal_DefineBelong::~TForm_Sal_DefineBelong() = default;

void TForm_Sal_DefineBelong::AclPrintingExecute()
{
    pPrintList(1, vSpec.printTemplate, windowTitle(), *ADO_List);
}

void TForm_Sal_DefineBelong::pReadList()
{
    const int position = ComboBox_Filter->currentIndex();
    const int group = position > 0 ? vGroups.value(position - 1).recNo : 0;
    // A saved factor has its group's columns (the conditions window is laid out by them): pOpenList reads
    // the list again.
    const SqlStatement list = SalBelongData::fFactorList(group);
    pOpenList(list.sql, list.values);
}

void TForm_Sal_DefineBelong::ComboBox_FilterChange()
{
    if (fEditing()) return;
    pReadList();
    AclSearchExecute();
}

const TForm_Sal_DefineBelong::Group *TForm_Sal_DefineBelong::fShownGroup() const
{
    const int position = ComboBox_Filter->currentIndex();
    if (position > 0 && position <= vGroups.size()) return &vGroups[position - 1];
    if (!ADO_List->isOpen() || ADO_List->isEmpty()) return nullptr;
    const int recNo = ADO_List->value(QStringLiteral("RefGroup")).toInt();
    for (const Group &group : vGroups)
        if (group.recNo == recNo) return &group;
    return nullptr;
}

void TForm_Sal_DefineBelong::pShowGroup()
{
    const Group *group = fShownGroup();
    MyEdit_GroupCode->setText(group ? group->code : QString());
    Label_EffectType->setText(group ? SalBelong::fEffectTypes().value(group->effect - 1) : QString());
    Label_OperationType->setText(group ? SalBelong::fOperationTypes().value(group->operation - 1)
                                       : QString());
    Label_DistrictSale->setText(group ? SalBelong::fDistricts().value(group->district - 1) : QString());
    const QString full = ADO_List->isOpen() && !ADO_List->isEmpty() && !fEditing()
                             ? ADO_List->value(QStringLiteral("BelongCode")).toString()
                             : QString();
    if (!fEditing() || !vNew) MyEdit_Code->setText(full.mid(SalSession.SalLenGBelong));
    pApplyRules();
}

void TForm_Sal_DefineBelong::AclSearchExecute()
{
    TForm_Clr_List::AclSearchExecute();
    AclClause->setEnabled(ADO_List->isOpen() && !ADO_List->isEmpty());
    pShowGroup();
}

void TForm_Sal_DefineBelong::pApplyRules()
{
    if (vApplying) return;
    vApplying = true;
    const Group *group = fShownGroup();
    const bool editing = fEditing();
    const bool rial = group && group->effect == 2;
    // The locks of a factor in use: its own code, type, calculation, value and relation with conditions
    // or on documents; its title, priority and special case on documents.
    const bool heldShape = editing && !vNew && (vOnDocuments || vHasClauses);
    const bool heldTitle = editing && !vNew && vOnDocuments;
    pSetEditable(MyEdit_Code, editing && !heldShape);
    pSetEditable(MyEdit_Name, editing && !heldTitle);
    pSetEditable(MyEdit_CalOrdering, editing && !heldTitle);
    pSetEditable(RadioGroup_Special, editing && !heldTitle);
    for (QComboBox *box : {RadioGroup_BelongType, RadioGroup_CalType, RadioGroup_Value, RadioGroup_Relation})
        pSetEditable(box, editing && !heldShape);
    // Only a rial factor deducts, is neutral, or is an amount or a percentage.
    pEnableEntry(RadioGroup_BelongType, 1, rial);
    pEnableEntry(RadioGroup_BelongType, 2, rial);
    pEnableEntry(RadioGroup_Value, 0, rial);
    pEnableEntry(RadioGroup_Value, 1, rial);
    if (editing && !rial) {
        RadioGroup_BelongType->setCurrentIndex(0);
        RadioGroup_Value->setCurrentIndex(0);
    }
    // Goods and services are looked at per row.
    const int relation = RadioGroup_Relation->currentIndex() + 1;
    const bool onTotal = relation != 2 && relation != 4;
    pEnableEntry(RadioGroup_CalType, 0, onTotal);
    if (editing && !onTotal && RadioGroup_CalType->currentIndex() == 0)
        RadioGroup_CalType->setCurrentIndex(1);
    pSetEditable(RadioGroup_Cost, editing && onTotal);
    // A unit price belongs to a row.
    const bool unitPrice = rial && RadioGroup_CalType->currentIndex() == 1;
    pEnableEntry(RadioGroup_Value, 2, unitPrice);
    if (editing && !unitPrice && RadioGroup_Value->currentIndex() == 2) RadioGroup_Value->setCurrentIndex(0);
    const bool neutral = RadioGroup_BelongType->currentIndex() == 2;
    CheckBox_AccountingShow->setVisible(neutral);
    RadioGroup_IndexEffect->setVisible(neutral && CheckBox_AccountingShow->isChecked());
    if (auto *label = findChild<QLabel *>(QStringLiteral("Label_IndexEffect")))
        label->setVisible(neutral && CheckBox_AccountingShow->isChecked());
    vApplying = false;
}

void TForm_Sal_DefineBelong::AclNewExecute()
{
    if (ComboBox_Filter->currentIndex() <= 0) {
        ComboBox_Filter->setCurrentIndex(0);
        pMsgError(QStringLiteral("گروه عامل را مشخص کنید."));
        return;
    }
    vOnDocuments = vHasClauses = false;
    TForm_Clr_List::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_Code->clear();
    MyEdit_CalOrdering->clear();
    pShowGroup();
    fSetFocus(MyEdit_Code);
}

void TForm_Sal_DefineBelong::AclEditExecute()
{
    if (ADO_List->isEmpty()) return;
    const std::optional<SalBelongData::Use> use = SalBelongData::fUse(fRecNo());
    vOnDocuments = use && use->onDocuments;
    vHasClauses = use && (use->hasClauses || use->inCommissions);
    TForm_Clr_List::AclEditExecute();
    pApplyRules();
}

void TForm_Sal_DefineBelong::AclUndoExecute()
{
    TForm_Clr_List::AclUndoExecute();
    pShowGroup();
}

QString TForm_Sal_DefineBelong::fFullCode() const
{
    const Group *group = fShownGroup();
    return (group ? group->code : QString()) + MyEdit_Code->text().trimmed();
}

bool TForm_Sal_DefineBelong::fErrorInsert()
{
    const auto refuse = [](QWidget *box) {
        fSetFocus(box);
        return true;
    };
    const QString own = MyEdit_Code->text().trimmed();
    if (own.isEmpty() || own.length() != SalSession.SalLenBelong - SalSession.SalLenGBelong) {
        pMsgEnter(QStringLiteral("کد عامل"));
        return refuse(MyEdit_Code);
    }
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان عامل"));
        return refuse(MyEdit_Name);
    }
    const int self = vNew ? 0 : fRecNo();
    if (SalBelongData::fFactorCodeTaken(fFullCode(), self)) {
        pMsgDuplicate(QStringLiteral("کد عامل"));
        return refuse(MyEdit_Code);
    }
    if (SalBelongData::fFactorNameTaken(MyEdit_Name->text(), self)) {
        pMsgDuplicate(QStringLiteral("عنوان عامل"));
        return refuse(MyEdit_Name);
    }
    if (MyEdit_CalOrdering->text().toInt() <= 0) {
        pMsgEnter(QStringLiteral("اولویت محاسبه"));
        return refuse(MyEdit_CalOrdering);
    }
    return false;
}

bool TForm_Sal_DefineBelong::fInUse()
{
    const std::optional<SalBelongData::Use> use = SalBelongData::fUse(fRecNo());
    if (!use) return false;
    QString message;
    if (use->onDocuments)
        message = QStringLiteral("از عامل انتخابی در اسناد فروش استفاده شده است.");
    else if (use->hasClauses)
        message = QStringLiteral("روش محاسبه عوامل انتخابی مشخص شده است.");
    else if (use->inCommissions)
        message = QStringLiteral("عوامل انتخابی در پورسانت استفاده شده است.");
    if (message.isEmpty()) return false;
    pMsgError(message);
    return true;
}

void TForm_Sal_DefineBelong::pSave()
{
    try {
        if (vNew) {
            ADO_List->append();
            pNewRow(*ADO_List);
            ADO_List->setValue(QStringLiteral("RefGroup"), fShownGroup()->recNo);
            ADO_List->setValue(QStringLiteral("PrintOrdering"), 0);
        }
        vFields.pPost(*ADO_List);
        if (ADO_List->value(QStringLiteral("BelongCode")).toString() != fFullCode())
            ADO_List->setValue(QStringLiteral("BelongCode"), fFullCode());
        ADO_List->post();
    } catch (const SqlError &e) {
        for (const auto &[index, word, box] :
             {std::tuple{BelongCodeIndex, QStringLiteral("کد عامل"), static_cast<QWidget *>(MyEdit_Code)},
              std::tuple{BelongNameIndex, QStringLiteral("عنوان عامل"),
                         static_cast<QWidget *>(MyEdit_Name)}}) {
            if (!fIsUniqueViolation(e.text, index)) continue;
            ADO_List->cancel();
            pMsgDuplicate(word);
            fSetFocus(box);
            throw ActionAborted();
        }
        ADO_List->cancel();
        throw;
    }
}

void TForm_Sal_DefineBelong::AclClauseExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    const int effect = ADO_List->value(QStringLiteral("IndexEffectType")).toInt();
    TForm_Sal_Clause clause(this);
    clause.pManagerForm(fRecNo(), effect == 1 ? 0 : ADO_List->value(QStringLiteral("IndexValue")).toInt(),
                        ADO_List->value(QStringLiteral("IndexRelation")).toInt(),
                        ADO_List->value(QStringLiteral("IndexDistrictSale")).toInt() - 1,
                        ADO_List->value(QStringLiteral("BelongName")).toString());
    clause.exec();
}

void pRegisterSalFactorForms()
{
    Registry::pRegisterFormClass<TForm_Sal_DefineGroupBelong>("TForm_Sal_DefineGroupBelong");
    Registry::pRegisterFormClass<TForm_Sal_DefineBelong>("TForm_Sal_DefineBelong");
}
