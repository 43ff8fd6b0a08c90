#include "formulas/Unit_Clr_DefineAutoDoc.h"

#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "formulas/Unit_Clr_AutoDocument.h"
#include "formulas/Unit_Clr_DefineMasterSemi.h"
#include "formulas/Unit_Clr_DocumentProductAndUse.h"
#include "formulas/Unit_Clr_FormulaData.h"
#include "formulas/Unit_Clr_FormulaObject.h"
#include "formulas/Unit_Clr_RemindOFProduct.h"

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QToolBar>

namespace {
const QString FromBase = QStringLiteral("براساس سند مبنا");
const QString ByHand = QStringLiteral("دستي");

QComboBox *fChoice(QWidget *parent, const QString &first, const QString &second)
{
    auto *box = new QComboBox(parent);
    box->addItems({first, second});
    return box;
}
} // namespace

QString fAutoDocFormulaText(int indexFormula)
{
    return indexFormula == 1 ? QStringLiteral("ترکیب") : QStringLiteral("تجزیه");
}

QString fAutoDocDateText(int indexDate, int num)
{
    const QString text = indexDate == 1 ? QStringLiteral("تاريخ سند مبنا") : QStringLiteral("دستي");
    return num > 0   ? text + QStringLiteral("+") + QString::number(num)
           : num < 0 ? text + QString::number(num)
                     : text;
}

TForm_Clr_DefineAutoDoc::TForm_Clr_DefineAutoDoc(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_DefineAutoDoc", QStringLiteral("تنظيمات اسناد اتوماتيک"),
                      QStringLiteral("Tbl_Clr_DefineAutoDoc"), 1321, 1322, 1323, QString(), false},
                     parent)
{
    DBLookupComboBox_Auto = new QComboBox(this);
    DBLookupComboBox_Base = new QComboBox(this);
    // The kinds a setting may name, by name.
    for (const KeyName &kind : FormulaData::fSettingKinds()) {
        const QString name = kind.name + QStringLiteral(" (") + kind.key.toString() + u')';
        DBLookupComboBox_Auto->addItem(name, kind.key);
        DBLookupComboBox_Base->addItem(name, kind.key);
    }
    RadioGroup_Formula = fChoice(this, QStringLiteral("ترکيب"), QStringLiteral("تجزيه"));
    RadioGroup_Items = fChoice(this, FromBase, QStringLiteral("براساس فرمول کالا"));
    RadioGroup_Cellar = fChoice(this, FromBase, ByHand);
    RadioGroup_Formal = fChoice(this, FromBase, ByHand);
    RadioGroup_CostCenter = fChoice(this, FromBase, ByHand);
    RadioGroup_Project = fChoice(this, FromBase, ByHand);
    RadioGroup_Date = fChoice(this, FromBase, ByHand);
    SpinEdit_Num = new QLineEdit(this);
    SpinEdit_Num->setValidator(new QIntValidator(-999, 999, SpinEdit_Num));
    SpinEdit_Num->setMaximumWidth(80);
    vFieldsLayout->addRow(QStringLiteral("فرم مبنا :"), DBLookupComboBox_Base);
    vFieldsLayout->addRow(QStringLiteral("فرم اتوماتیک :"), DBLookupComboBox_Auto);
    vFieldsLayout->addRow(QStringLiteral("نوع فرمول"), RadioGroup_Formula);
    vFieldsLayout->addRow(QStringLiteral("نحوه ثبت آيتم "), RadioGroup_Items);
    vFieldsLayout->addRow(QStringLiteral("انتخاب انبار "), RadioGroup_Cellar);
    vFieldsLayout->addRow(QStringLiteral("انتخاب طرف مقابل "), RadioGroup_Formal);
    vFieldsLayout->addRow(QStringLiteral("انتخاب مرکز مسئوليت"), RadioGroup_CostCenter);
    vFieldsLayout->addRow(QStringLiteral("انتخاب پروژه"), RadioGroup_Project);
    vFieldsLayout->addRow(QStringLiteral("روند تاريخ گذاري "), RadioGroup_Date);
    vFieldsLayout->addRow(QStringLiteral("روز :"), SpinEdit_Num);
    connect(RadioGroup_Date, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index != 0 && fEditing()) SpinEdit_Num->clear();
    });

    vFields.bindLookup(DBLookupComboBox_Auto, QStringLiteral("RefAuto"), false);
    vFields.bindLookup(DBLookupComboBox_Base, QStringLiteral("RefBase"), false);
    vFields.bindList(RadioGroup_Formula, QStringLiteral("IndexFormula"), 1, 0);
    vFields.bindList(RadioGroup_Items, QStringLiteral("IndexItems"), 1, 0);
    vFields.bindList(RadioGroup_Cellar, QStringLiteral("IndexCellar"), 1, 0);
    vFields.bindList(RadioGroup_Formal, QStringLiteral("IndexFormal"), 1, 0);
    vFields.bindList(RadioGroup_CostCenter, QStringLiteral("IndexCostCenter"), 1, 0);
    vFields.bindList(RadioGroup_Project, QStringLiteral("IndexProject"), 1, 0);
    vFields.bindList(RadioGroup_Date, QStringLiteral("IndexDate"), 1, 0);
    vFields.bindNumber(SpinEdit_Num, QStringLiteral("Num"));
    vToolBar->addAction(AclExit);
    pReadList();
    pAddGrid({{QStringLiteral("AutoName"), QStringLiteral("فرم اتوماتيک")},
              {QStringLiteral("BaseName"), QStringLiteral("فرم مبنا")},
              {QStringLiteral("Items"), QStringLiteral("نحوه ثبت آيتم")},
              {QStringLiteral("Formula"), QStringLiteral("نوع فرمول")},
              {QStringLiteral("Date"), QStringLiteral("تاريخ")}});
    resize(640, 600);
}

void TForm_Clr_DefineAutoDoc::pReadList()
{
    ADO_List->close();
    // Each setting with the version its save sends back (fEditVersion).
    const SqlStatement settings = FormulaData::fSettingRows();
    pOpenList(settings.sql, settings.values);
}

bool TForm_Clr_DefineAutoDoc::fErrorInsert()
{
    const QVariant autoKind = DBLookupComboBox_Auto->currentData();
    const QVariant baseKind = DBLookupComboBox_Base->currentData();
    if (!autoKind.isValid()) {
        pMsgSelect(QStringLiteral("فرم اتوماتیک"));
        fSetFocus(DBLookupComboBox_Auto);
    } else if (!baseKind.isValid()) {
        pMsgSelect(QStringLiteral("فرم مبنا"));
        fSetFocus(DBLookupComboBox_Base);
    } else if (autoKind == baseKind) {
        pMsgError(QStringLiteral("فرم اتوماتیک و فرم مبنای اتوماتیک یکسان است."));
        fSetFocus(DBLookupComboBox_Auto);
    } else {
        return false;
    }
    return true;
}

void TForm_Clr_DefineAutoDoc::pSave()
{
    QVariantMap setting{{QStringLiteral("RecNo"), vNew ? 0 : fRecNo()},
                        {QStringLiteral("RefAuto"), DBLookupComboBox_Auto->currentData()},
                        {QStringLiteral("RefBase"), DBLookupComboBox_Base->currentData()},
                        {QStringLiteral("Num"), SpinEdit_Num->text().trimmed()}};
    for (const char *column : {"IndexFormula", "IndexItems", "IndexCellar", "IndexFormal", "IndexCostCenter",
                               "IndexProject", "IndexDate"})
        setting.insert(QLatin1String(column), vFields.fValue(QLatin1String(column)));
    try {
        vSavedRecNo = FormulaData::fSaveSetting(setting, fEditVersion());
    } catch (const SqlError &error) {
        if (FormulaData::fShowRefusal(error)) throw ActionAborted();
        throw;
    }
}

void TForm_Clr_DefineAutoDoc::pDelete()
{
    try {
        FormulaData::pDeleteSetting(fRecNo());
    } catch (const SqlError &error) {
        if (FormulaData::fShowRefusal(error)) throw ActionAborted();
        throw;
    }
}

QVariantList TForm_Clr_DefineAutoDoc::fSavedKey() const
{
    return {vSavedRecNo};
}

void pRegisterFormulaForms()
{
    Registry::pRegisterFormClass<TForm_Clr_DefineAutoDoc>("TForm_Clr_DefineAutoDoc");
    pRegisterFormulaObjectForms();
    pRegisterAutoDocumentForm();
    pRegisterMasterSemiForm();
    pRegisterDocumentProductAndUse();
    pRegisterRemindOFProduct();
}
