#include "ledger/Unit_Acc_DefineActionMoein.h"

#include "basedata/Unit_Acc_DefineTypeMoein.h"
#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "ledger/Unit_Acc_DefineActionMoeinData.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Acc_DefineActionMoein::TForm_Acc_DefineActionMoein(QWidget *parent) : TForm_Cos_ListForm(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineActionMoein"));
    setWindowTitle(QStringLiteral("تعيين نوع رفتار هزينه"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::Edit, RightEditMoeinAction, QStringLiteral("ويرايش"));
    AclNew->setVisible(false);
    AclDelete->setVisible(false);
    QAction *AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        const QString title = QStringLiteral("لیست ") + windowTitle();
        pExportList(this, &ADO_DefineActionMoein, MyDBGrid_List, title, title);
    });
    QAction *Acl_NewAction = fAddAction("Acl_NewAction", QStringLiteral("تعریف عوامل هزینه"), [this] {
        TForm_Acc_DefineTypeMoein form(this);
        fShowFormModal(form);
        pFillTypes();
    });
    ComboBox_TypeMoein = new QComboBox(this);
    ComboBox_TypeMoein->setObjectName(QStringLiteral("ComboBox_TypeMoein"));
    pFillTypes();
    ComboBox_MoeinAction = new QComboBox(this);
    ComboBox_MoeinAction->setObjectName(QStringLiteral("ComboBox_MoeinAction"));
    ComboBox_MoeinAction->addItems(
        {QStringLiteral("ثابت"), QStringLiteral("متغیر"), QStringLiteral("مختلط")});
    MyEdit_PercentAction = new TMyEdit(this);
    MyEdit_PercentAction->setObjectName(QStringLiteral("MyEdit_PercentAction"));
    MyEdit_PercentAction->setMaxLength(3);
    MyEdit_PercentAction->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}")), MyEdit_PercentAction));
    Label_PercentAction = new QLabel(QStringLiteral("درصد ثابت :"), this);
    vFields.bindLookup(ComboBox_TypeMoein, QStringLiteral("RNMoeinType"), false);
    vFields.bindList(ComboBox_MoeinAction, QStringLiteral("MoeinAction"), 0, 0);
    vFields.bindText(MyEdit_PercentAction, QStringLiteral("PercentAction"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نوع عامل :"), ComboBox_TypeMoein);
    fields->addRow(QStringLiteral("نوع رفتار عامل :"), ComboBox_MoeinAction);
    fields->addRow(Label_PercentAction, MyEdit_PercentAction);
    pOpenAccMoeinActions(ADO_DefineActionMoein);
    MyDBGrid_List = fBuildListForm(
        {AclOk, AclEdit, AclUndo, Acl_NewAction, AclExportTo, AclFirst, AclBack, AclNext, AclLast, AclExit},
        fields, &ADO_DefineActionMoein,
        {{QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
         {QStringLiteral("NameMoein"), QStringLiteral("نام معين")},
         {QStringLiteral("TypeName"), QStringLiteral("نوع عامل")},
         {QStringLiteral("NameMoeinAction"), QStringLiteral("نوع رفتار عامل")},
         {QStringLiteral("PercentAction"), QStringLiteral("درصد ثابت")}},
        QStringLiteral("MyDBGrid_List"), QSize(760, 560));
    // Another behaviour than mixed keeps no percentage.
    connect(ComboBox_MoeinAction, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index != static_cast<int>(MoeinAction::Mixed)) MyEdit_PercentAction->clear();
        pShowPercent();
    });
    pShowPercent();
}

TForm_Acc_DefineActionMoein::~TForm_Acc_DefineActionMoein()
{
    setDataSet(nullptr);
}

void TForm_Acc_DefineActionMoein::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pShowPercent();
}

// The types as they stand now: the types window may have added some.
void TForm_Acc_DefineActionMoein::pFillTypes()
{
    const QVariant shown = ComboBox_TypeMoein->currentData();
    ComboBox_TypeMoein->clear();
    ComboBox_TypeMoein->addItem(QString(), 0);
    for (const auto &[key, name] : fCosCostFactorTypes())
        ComboBox_TypeMoein->addItem(name, key.toInt());
    ComboBox_TypeMoein->setCurrentIndex(qMax(0, ComboBox_TypeMoein->findData(shown)));
}

void TForm_Acc_DefineActionMoein::pShowPercent()
{
    const bool mixed = ComboBox_MoeinAction->currentIndex() == static_cast<int>(MoeinAction::Mixed);
    MyEdit_PercentAction->setVisible(mixed);
    Label_PercentAction->setVisible(mixed);
}

bool TForm_Acc_DefineActionMoein::fErrorInsert()
{
    if (ComboBox_MoeinAction->currentIndex() != static_cast<int>(MoeinAction::Mixed)) return false;
    const QString percent = MyEdit_PercentAction->text().trimmed();
    if (percent.isEmpty()) {
        pMsgEnter(QStringLiteral("درصد ثابت "));
    } else if (percent.toInt() > 100) {
        pMsgError(QStringLiteral("درصد ثابت بیشتراز صد نباید باشد"));
    } else {
        return false;
    }
    fSetFocus(MyEdit_PercentAction);
    return true;
}

void TForm_Acc_DefineActionMoein::pSave()
{
    pAccSaveMoeinAction(ADO_DefineActionMoein.value(QStringLiteral("RecNo")),
                        ComboBox_TypeMoein->currentIndex() < 0 ? 0
                                                               : ComboBox_TypeMoein->currentData().toInt(),
                        static_cast<MoeinAction>(std::max(0, ComboBox_MoeinAction->currentIndex())),
                        MyEdit_PercentAction->text(), fEditVersion());
}
