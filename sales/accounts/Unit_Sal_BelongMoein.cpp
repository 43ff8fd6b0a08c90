#include "accounts/Unit_Sal_BelongMoein.h"

#include "accounts/Unit_Sal_BelongMoeinData.h"
#include "accounts/Unit_Sal_MoeinBox.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "pricing/Unit_Sal_DefineBelong.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

TForm_Sal_BelongMoein::TForm_Sal_BelongMoein(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_BelongMoein"));
    setWindowTitle(QStringLiteral("معين عوامل"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::Edit, 3134);
    AclNew->setVisible(false);
    AclDelete->setVisible(false);
    vBalloonChanged = 1;

    MyEdit_BelongCode = new TMyEdit(this);
    MyEdit_BelongCode->setReadOnly(true);
    MyEdit_BelongName = new TMyEdit(this);
    MyEdit_BelongName->setReadOnly(true);
    auto *accounts = new QGridLayout;
    MoeinBox_Moein = new TSal_MoeinBox(1, this, QStringLiteral("لیست معین ها"));
    MoeinBox_Moein->MyEdit_Code->setObjectName(QStringLiteral("MyEdit_MoeinCode"));
    MoeinBox_Moein->addTo(accounts, 0, QStringLiteral("حساب معين :"));
    MoeinBox_DMoein = new TSal_MoeinBox(2, this, QStringLiteral("لیست معین ها"));
    MoeinBox_DMoein->MyEdit_Code->setObjectName(QStringLiteral("MyEdit_DMoeinCode"));
    MoeinBox_DMoein->addTo(accounts, 1, QString());
    Label_DMoein = new QPushButton(QStringLiteral("معين طرف مقابل :"), this);
    Label_DMoein->setObjectName(QStringLiteral("Label_DMoein"));
    Label_DMoein->setFlat(true);
    accounts->addWidget(Label_DMoein, 1, 0);
    connect(Label_DMoein, &QPushButton::clicked, this, [this] { pShowCounterParty(true); });

    auto *formalBox = new QGroupBox(QStringLiteral("نوع تفضيلي"), this);
    auto *formalLayout = new QHBoxLayout(formalBox);
    RadioGroup_Formal = new QButtonGroup(this);
    const QStringList kinds = fFormalKinds();
    for (int i = 0; i < kinds.size(); ++i) {
        auto *button = new QRadioButton(kinds[i], formalBox);
        button->setObjectName(QStringLiteral("RadioButton_Formal%1").arg(i + 1));
        RadioGroup_Formal->addButton(button, i + 1);
        formalLayout->addWidget(button);
    }

    AclFirst->setText(QStringLiteral("سطر اول"));
    AclBack->setText(QStringLiteral("سطر قبل"));
    AclNext->setText(QStringLiteral("سطر بعد"));
    AclLast->setText(QStringLiteral("سطر آخر"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد عامل :"), MyEdit_BelongCode);
    fields->addRow(QStringLiteral("عنوان عامل :"), MyEdit_BelongName);

    QStringList formalCaptions;
    for (const QString &kind : kinds)
        formalCaptions << kind;
    const SqlStatement factors = fSalBelongMoeinRows(formalCaptions);
    ADO_DefineBelong.setSql(factors.sql, factors.values);
    ADO_DefineBelong.open();
    MyDBGrid_ListBelong = fListGrid(&ADO_DefineBelong,
                                    {{QStringLiteral("BelongCode"), QStringLiteral("کد عامل")},
                                     {QStringLiteral("BelongName"), QStringLiteral("عنوان عامل")},
                                     {QStringLiteral("BelongType"), QStringLiteral("نوع عامل")},
                                     {QStringLiteral("MoeinCode"), QStringLiteral("کد معين")},
                                     {QStringLiteral("MoeinName"), QStringLiteral("عنوان معين")},
                                     {QStringLiteral("TypeFormal"), QStringLiteral("نوع تفضيلي")}},
                                    this);
    MyDBGrid_ListBelong->setObjectName(QStringLiteral("MyDBGrid_ListBelong"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addLayout(accounts);
    layout->addWidget(formalBox);
    layout->addWidget(MyDBGrid_ListBelong, 1);
    QList<QWidget *> edits{MoeinBox_Moein->MyEdit_Code, MoeinBox_Moein->BitBtn_Pick,
                           MoeinBox_DMoein->MyEdit_Code, MoeinBox_DMoein->BitBtn_Pick, Label_DMoein};
    for (QAbstractButton *button : RadioGroup_Formal->buttons())
        edits << button;
    addEditControls(edits);
    addBrowseControls({MyDBGrid_ListBelong});
    setDataSet(&ADO_DefineBelong);
    connect(AclOk, &QAction::enabledChanged, this, [this] { pShowCounterParty(false); });
    pShowCounterParty(false);
    resize(900, 600);
}

QStringList TForm_Sal_BelongMoein::fFormalKinds()
{
    return {QStringLiteral("ندارد"), QStringLiteral("گروه کالا فروش"), QStringLiteral("گروه مشتري"),
            QStringLiteral("مشتری"), QStringLiteral("واسط فروش")};
}

void TForm_Sal_BelongMoein::pShowCounterParty(bool show)
{
    MoeinBox_DMoein->setVisible(show);
    // The label is the way to them while editing.
    Label_DMoein->setVisible(fEditing() && !show);
}

void TForm_Sal_BelongMoein::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = ADO_DefineBelong.value(QStringLiteral("RecNo")).toInt();
    MyEdit_BelongCode->setText(ADO_DefineBelong.asString(QStringLiteral("BelongCode")));
    MyEdit_BelongName->setText(ADO_DefineBelong.asString(QStringLiteral("BelongName")));
    MoeinBox_Moein->MyEdit_Code->setText(ADO_DefineBelong.asString(QStringLiteral("MoeinCode")));
    MoeinBox_DMoein->MyEdit_Code->setText(ADO_DefineBelong.asString(QStringLiteral("DMoeinCode")));
    const int formal = ADO_DefineBelong.value(QStringLiteral("IndexFormal")).toInt();
    RadioGroup_Formal->button(formal >= 2 && formal <= 5 ? formal : 1)->setChecked(true);
}

void TForm_Sal_BelongMoein::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    MyEdit_BelongCode->clear();
    MyEdit_BelongName->clear();
    MoeinBox_Moein->clear();
    MoeinBox_DMoein->clear();
    RadioGroup_Formal->button(1)->setChecked(true);
}

void TForm_Sal_BelongMoein::pSave()
{
    const auto key = [](int recNo) {
        return recNo != 0 ? QVariant(recNo) : QVariant(QMetaType(QMetaType::Int));
    };
    pSalSaveBelongMoein(vRecNo, key(MoeinBox_Moein->recNo()), key(MoeinBox_DMoein->recNo()),
                        RadioGroup_Formal->checkedId() > 0 ? RadioGroup_Formal->checkedId() : 1, fEditVersion());
}

void TForm_Sal_BelongMoein::pDone(Verb verb)
{
    Q_UNUSED(verb)
    pShowCounterParty(false);
}

void TForm_Sal_BelongMoein::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    pShowCounterParty(false);
}
