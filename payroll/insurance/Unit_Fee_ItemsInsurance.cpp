#include "insurance/Unit_Fee_ItemsInsurance.h"
#include "insurance/Unit_Fee_ItemsInsuranceData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "insurance/Unit_Fee_DefineInsurance.h"
#include "items/Unit_Fee_DefineBehoofFormul.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Fee_ItemsInsurance::TForm_Fee_ItemsInsurance(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_ItemsInsurance"));
    setWindowTitle(QStringLiteral("معرفي آيتمهاي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("CodeItem")};
    pSetRight(Verb::New, RightInsuranceItemNew);
    pSetRight(Verb::Edit, RightInsuranceItemEdit);
    pSetRight(Verb::Delete, RightInsuranceItemDelete);

    ADO_ItemsInsurance = new DataSet(this);
    DBLookupComboBox_Item = fCombo(this, "DBLookupComboBox_Item");
    MyEdit_Priority = new TMyEdit(this);
    MyEdit_Priority->setObjectName(QStringLiteral("MyEdit_Priority"));
    MyEdit_Priority->SetEditMode(edDigit);
    MyEdit_Priority->setMaxLength(4);
    MyEdit_Formul = new TMyEdit(this);
    MyEdit_Formul->setObjectName(QStringLiteral("MyEdit_Formul"));
    MyEdit_Formul->setLayoutDirection(Qt::LeftToRight);
    MyEdit_Formul->setPlaceholderText(QStringLiteral("@P101 + @P103 * 2"));
    vFields.bindLookup(DBLookupComboBox_Item, QStringLiteral("CodeItem"));
    vFields.bindText(MyEdit_Priority, QStringLiteral("Priority"));
    vFields.bindText(MyEdit_Formul, QStringLiteral("FormulMerge"));

    auto *kinds = new QGroupBox(QStringLiteral("نوع بيمه :  "), this);
    auto *kindsLayout = new QHBoxLayout(kinds);
    const QStringList names{QStringLiteral("بازنشستگي"), QStringLiteral("درمان"), QStringLiteral("بيکاري"),
                            QStringLiteral("غرامت")};
    for (int i = 0; i < names.size(); ++i) {
        auto *radio = new QRadioButton(names[i], kinds);
        radio->setObjectName(QStringLiteral("RadioButton_ItemType%1").arg(i));
        radio->setChecked(i == 0);
        connect(radio, &QRadioButton::clicked, this, [this] {
            if (!fEditing()) pReadItems();
        });
        RadioGroup_ItemType << radio;
        kindsLayout->addWidget(radio);
    }
    Label_Count = new QLabel(this);
    Label_Count->setObjectName(QStringLiteral("Label_Count"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("آيتم بيمه : "), DBLookupComboBox_Item);
    fields->addRow(QStringLiteral("اولويت :"), MyEdit_Priority);
    fields->addRow(QStringLiteral("فرمول محاسباتي :"), MyEdit_Formul);
    fields->addRow(kinds);
    MyDBGrid_ListItems = fListGrid(ADO_ItemsInsurance,
                                   {{QStringLiteral("Priority"), QStringLiteral("اولويت")},
                                    {QStringLiteral("cTitle"), QStringLiteral("عنوان")},
                                    {QStringLiteral("FormulMerge"), QStringLiteral("فرمول محاسباتي")}},
                                   this);
    MyDBGrid_ListItems->setObjectName(QStringLiteral("MyDBGrid_ListItems"));
    const QList<QAction *> prints = fListPrintActions(
        this, [] { return QStringLiteral("Rep_Fee_ItemsInsurance"); }, ADO_ItemsInsurance);
    AclPrinting = prints.value(0);
    // The items themselves are codings: listed, retitled and removed in the coding window, then read again.
    AclDefineInsuranceItems =
        fAddAction("AclDefineInsuranceItems", QStringLiteral("تعريف آيتمهاي ديسکت بيمه"), [this] {
            if (vListItems == 0) return;
            Registry::fCallHook(QStringLiteral("TForm_Main_DefineCodings.ShowForm"), {vListItems, -1, false});
            pSetInsurance(vCodeInsurance);
        });
    // The expression of the item shown, composed in the payroll formula window.
    AclFormul = fAddAction(
        "AclFormul", QStringLiteral("فرمول محاسباتي"),
        [this] {
            if (ADO_ItemsInsurance->isEmpty()) return;
            FormulaTarget target;
            target.kind = FormulaTarget::InsuranceItem;
            target.insurance = vCodeInsurance;
            target.itemType = fItemType();
            target.codeItem = ADO_ItemsInsurance->value(QStringLiteral("CodeItem")).toInt();
            TForm_Fee_DefineBehoofFormul::ShowForm(
                target, this, QStringLiteral("تعریف عبارت محاسباتی برای بیمه ") + vNameInsurance);
            pReOpenDataSet(*ADO_ItemsInsurance, QStringLiteral("Priority"));
            AclSearchExecute();
        },
        QKeySequence(Qt::CTRL | Qt::Key_1));
    AclDefineInsuranceItems->setIconText(QStringLiteral("آيتمهاي ديسکت بيمه"));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addActions(prints);
    toolBar->addActions({AclFormul, AclDefineInsuranceItems});
    toolBar->addAction(AclExit);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListItems, 1);
    layout->addWidget(Label_Count);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ListItems});
    for (QRadioButton *radio : RadioGroup_ItemType)
        addBrowseControls({radio});
    pSetInsurance(0);
    setDataSet(ADO_ItemsInsurance);
    resize(720, 480);
}

TForm_Fee_ItemsInsurance::~TForm_Fee_ItemsInsurance()
{
    setDataSet(nullptr);
}

int TForm_Fee_ItemsInsurance::fItemType() const
{
    for (int i = 0; i < RadioGroup_ItemType.size(); ++i)
        if (RadioGroup_ItemType[i]->isChecked()) return i;
    return 0;
}

QString TForm_Fee_ItemsInsurance::fTokens(const QString &text)
{
    // Operators stand between blanks; each token is a line of the stored list.
    QString spaced = text;
    spaced.replace(QRegularExpression(QStringLiteral("\\s*([-+*/])\\s*")), QStringLiteral(" \\1 "));
    return spaced.split(u' ', Qt::SkipEmptyParts).join(u'\n');
}

void TForm_Fee_ItemsInsurance::pSetInsurance(int code)
{
    const InsuranceKind kind = fInsuranceKind(code);
    vCodeInsurance = kind.code;
    vNameInsurance = kind.title;
    const int list = kind.listItems;
    vListItems = list;
    setWindowTitle(QStringLiteral("معرفی آیتمهای ") + vNameInsurance);
    DBLookupComboBox_Item->clear();
    for (const KeyName &item : fInsuranceListCodes(list))
        DBLookupComboBox_Item->addItem(item.name, item.key);
    pReadItems();
}

void TForm_Fee_ItemsInsurance::pReadItems()
{
    pSetInsuranceItems(*ADO_ItemsInsurance, vCodeInsurance, fItemType());
    pReOpenDataSet(*ADO_ItemsInsurance, QString());
    AclSearchExecute();
}

void TForm_Fee_ItemsInsurance::AclFetchExecute()
{
    vCodeItem = ADO_ItemsInsurance->value(QStringLiteral("CodeItem")).toInt();
    TFormBase::AclFetchExecute();
    Label_Count->setText(QStringLiteral("از") + QString::number(ADO_ItemsInsurance->recordCount()));
}

void TForm_Fee_ItemsInsurance::AclClearExecute()
{
    vCodeItem = 0;
    TFormBase::AclClearExecute();
    Label_Count->setText(QStringLiteral("از0"));
}

bool TForm_Fee_ItemsInsurance::fErrorInsert()
{
    if (DBLookupComboBox_Item->currentData().isNull()) {
        pMsgEnter(QStringLiteral("آیتم بیمه"));
        return true;
    }
    if (MyEdit_Priority->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("اولویت"));
        fSetFocus(MyEdit_Priority);
        return true;
    }
    const int other = vNew ? 0 : vCodeItem;
    if (fInsuranceItemTaken(vCodeInsurance, fItemType(), DBLookupComboBox_Item->currentData(), other)) {
        pMsgError(QStringLiteral("این آیتم برای بیمه ") + vNameInsurance + QStringLiteral(" تعریف شده است"));
        return true;
    }
    if (fInsurancePriorityTaken(vCodeInsurance, fItemType(), MyEdit_Priority->text().trimmed().toInt(),
                                other)) {
        pMsgError(QStringLiteral("این آیتم برای بیمه ") + vNameInsurance + QStringLiteral("تعریف شده است"));
        return true;
    }
    return false;
}

// The server checks the tokens against the company's salary items and refuses the save with the place of
// the first that does not read.
void TForm_Fee_ItemsInsurance::pSave()
{
    const QString merged = MyEdit_Formul->text().simplified();
    const QString tokens = fTokens(merged);
    const InsuranceItemFields fields{.code = DBLookupComboBox_Item->currentData(),
                                     .priority = MyEdit_Priority->text().trimmed().toInt(),
                                     .tokens = tokens,
                                     .formula = merged};
    pSaveInsuranceItem(vCodeInsurance, fItemType(), vNew ? 0 : vCodeItem, fields);
    vCodeItem = fields.code.toInt();
}

void TForm_Fee_ItemsInsurance::pDelete()
{
    pDeleteInsuranceItem(vCodeInsurance, fItemType(), vCodeItem);
}

QVariantList TForm_Fee_ItemsInsurance::fSavedKey() const
{
    return {vCodeItem};
}
