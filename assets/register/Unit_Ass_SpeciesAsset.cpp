#include "register/Unit_Ass_SpeciesAsset.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_Controls.h"
#include "register/Unit_Ass_DefineDepreciation.h"
#include "register/Unit_Ass_Function.h"
#include "register/Unit_Ass_RegisterData.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {
const TreeSource SpeciesTree{"Tbl_Ass_SpeciesAsset", "RecNo", "Name", "Child", nullptr, "", "Code"};

const char *const Roles[11] = {"معين دارايي :",
                               "هزينه استهلاک :",
                               "استهلاک انباشته :",
                               "حساب سود و زيان :",
                               "پيش پرداخت بيمه :",
                               "هزينه بيمه :",
                               "حساب سود و زيان سنواتي :",
                               "حساب اندوخته تجديد ارزيابي :",
                               "هزينه فروش :",
                               "ماليات بر ارزش افزوده :",
                               "عوارض بر ارزش افزوده :"};
const char *const Centres[3] = {"مراکز توليد", "مراکز خدماتي", "مراکز اداري"};

// The first opening of a company's window gives it the default kinds; a refusal is told, and the tree
// shows what there is.
const TreeSource &fDefaultsFirst()
{
    try {
        pAssEnsureDefaultSpecies();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    return SpeciesTree;
}
} // namespace

TForm_Ass_SpeciesAsset::TForm_Ass_SpeciesAsset(QWidget *parent)
    : TAss_TreeForm("Form_Ass_SpeciesAsset", QStringLiteral("معرفي نوع و گروه دارايي"), fDefaultsFirst(),
                    QStringLiteral("ass.species"), parent)
{
    pSetRight(Verb::Edit, RightEditSpecies);
    pSetRight(Verb::Delete, RightDeleteSpecies);
    Label_Code = new QLabel(QStringLiteral("کد :"), this);
    Label_Name = new QLabel(QStringLiteral("عنوان :"), this);
    Edit_Code = new QLineEdit(this);
    Edit_Code->setReadOnly(true);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setMaxLength(100);
    vFieldsLayout->addRow(Label_Code, Edit_Code);
    vFieldsLayout->addRow(Label_Name, MyEdit_Name);

    PageControl = new QTabWidget(this);
    TabSheet_Moein = new QWidget(this);
    PageControl_Centres = new QTabWidget(TabSheet_Moein);
    (new QVBoxLayout(TabSheet_Moein))->addWidget(PageControl_Centres);
    QList<QWidget *> editable;
    for (int page = 0; page < 3; ++page) {
        auto *sheet = new QWidget(this);
        auto *grid = new QGridLayout(sheet);
        grid->setVerticalSpacing(2);
        grid->addWidget(new QLabel(QStringLiteral("کد معين"), sheet), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("عنوان معين"), sheet), 0, 3);
        for (int role = 0; role < 11; ++role) {
            const int slot = page * 11 + role;
            MyEdit_CodeMoein[slot] = new TMyEdit(sheet);
            MyEdit_CodeMoein[slot]->SetEditMode(edDigit);
            MyEdit_CodeMoein[slot]->setMaxLength(Session.AccLenMoein > 0 ? Session.AccLenMoein : 20);
            MyEdit_CodeMoein[slot]->setMaximumWidth(110);
            Edit_NameMoein[slot] = new QLineEdit(sheet);
            Edit_NameMoein[slot]->setReadOnly(true);
            Button_Moein[slot] = fPickerButton("Button_Moein", sheet);
            grid->addWidget(new QLabel(QString::fromUtf8(Roles[role]), sheet), role + 1, 0);
            grid->addWidget(MyEdit_CodeMoein[slot], role + 1, 1);
            grid->addWidget(Button_Moein[slot], role + 1, 2);
            grid->addWidget(Edit_NameMoein[slot], role + 1, 3);
            editable << MyEdit_CodeMoein[slot] << Button_Moein[slot];
            connect(MyEdit_CodeMoein[slot], &QLineEdit::textChanged, this,
                    [this, slot] { pMoeinChanged(slot); });
            connect(Button_Moein[slot], &QToolButton::clicked, this, [this, slot] {
                if (!fEditing()) return;
                if (const QString code = fAssPickMoein(this); !code.isEmpty())
                    MyEdit_CodeMoein[slot]->setText(code);
            });
        }
        PageControl_Centres->addTab(sheet, QString::fromUtf8(Centres[page]));
    }
    TabSheet_Dep = new QWidget(this);
    auto *rule = new QFormLayout(TabSheet_Dep);
    Edit_CodeDep = new QLineEdit(this);
    Edit_CodeDep->setReadOnly(true);
    Button_SelectDep = fPickerButton("Button_SelectDep", this);
    auto *ruleCode = new QHBoxLayout;
    ruleCode->addWidget(Edit_CodeDep);
    ruleCode->addWidget(Button_SelectDep);
    Edit_NameDep = new QLineEdit(this);
    Edit_NameDep->setReadOnly(true);
    Edit_StyleDep = new QLineEdit(this);
    Edit_StyleDep->setReadOnly(true);
    rule->addRow(QStringLiteral("کد قانون :"), ruleCode);
    rule->addRow(QStringLiteral("قانون استهلاک :"), Edit_NameDep);
    rule->addRow(QStringLiteral("روش محاسبه :"), Edit_StyleDep);
    PageControl->addTab(TabSheet_Moein, QStringLiteral("معين گذاري"));
    PageControl->addTab(TabSheet_Dep, QStringLiteral("تعيين قانون استهلاک"));
    vSideLayout->addWidget(PageControl, 1);
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
        // The rule of a group that an asset uses stays as it is.
        if (page == 1 && fUsedByAsset()) {
            PageControl->setCurrentIndex(0);
            pMsgUsedIn(QStringLiteral("معرفی دارایی ثابت"));
        }
    });

    AclNewSpecies =
        fAddAction("AclNewSpecies", QStringLiteral("ايجاد نوع دارايي"), [this] { AclNewSpeciesExecute(); });
    AclNewGroup =
        fAddAction("AclNewGroup", QStringLiteral("ايجاد گروه دارايي"), [this] { AclNewGroupExecute(); });
    AclSelectDep =
        fAddAction("AclSelectDep", QStringLiteral("انتخاب قانون"), [this] { AclSelectDepExecute(); });
    connect(Button_SelectDep, &QToolButton::clicked, AclSelectDep, &QAction::trigger);
    AclNew->setVisible(false);
    AclEdit->setText(QStringLiteral("ويرايش شاخه انتخابي"));
    AclDelete->setText(QStringLiteral("حذف شاخه انتخابي"));
    vToolBar->addActions({AclNewSpecies, AclNewGroup, AclEdit, AclDelete, AclOk, AclUndo, AclExit});
    addEditControls(QList<QWidget *>{MyEdit_Name, Button_SelectDep} + editable);
    connect(AclNew, &QAction::enabledChanged, this, [this](bool on) {
        AclNewSpecies->setEnabled(on);
        AclNewGroup->setEnabled(on);
    });
    TreeView->expandAll();
    if (Model_Tree->rowCount() > 0) TreeView->setCurrentIndex(Model_Tree->index(0, 0));
    AclSearchExecute();
}

bool TForm_Ass_SpeciesAsset::fUsedByAsset() const
{
    const int node = fSelected();
    if (node == 0 || (fEditing() && vNew)) return false;
    return fAssGroupUsedByAsset(node);
}

void TForm_Ass_SpeciesAsset::pCaptions(int kind, bool newGroup)
{
    if (kind == 1) {
        Label_Code->setText(QStringLiteral("کد نوع دارایی :"));
        Label_Name->setText(QStringLiteral("نوع دارایی :"));
    } else if (kind == 2) {
        Label_Code->setText(QStringLiteral("کد گروه :"));
        Label_Name->setText(newGroup ? QStringLiteral("عنوان گروه :") : QStringLiteral("عنوان گروه:"));
    } else {
        Label_Code->setText(QStringLiteral("کد :"));
        Label_Name->setText(QStringLiteral("عنوان :"));
    }
    PageControl->setTabVisible(1, kind == 2);
    if (kind == 2)
        PageControl->setCurrentIndex(1);
    else
        PageControl->setCurrentIndex(0);
}

void TForm_Ass_SpeciesAsset::pShowRule(int rule)
{
    vRule = rule;
    Edit_CodeDep->clear();
    Edit_NameDep->clear();
    Edit_StyleDep->clear();
    if (rule == 0) return;
    const AssRule shown = fAssRule(rule);
    Edit_CodeDep->setText(shown.code);
    Edit_NameDep->setText(shown.name);
    Edit_StyleDep->setText(pAssDepCaption(shown.style, shown.value));
}

void TForm_Ass_SpeciesAsset::pMoeinChanged(int slot)
{
    vMoein[slot] = 0;
    Edit_NameMoein[slot]->clear();
    const QString code = MyEdit_CodeMoein[slot]->text().trimmed();
    if (code.isEmpty()) return;
    const AssMoein account = fAssActiveMoein(code);
    vMoein[slot] = account.recNo.toInt();
    Edit_NameMoein[slot]->setText(account.name);
}

void TForm_Ass_SpeciesAsset::AclClearExecute()
{
    Edit_Code->clear();
    MyEdit_Name->clear();
    pShowRule(0);
    for (TMyEdit *edit : MyEdit_CodeMoein)
        edit->clear();
}

void TForm_Ass_SpeciesAsset::AclFetchExecute()
{
    AclClearExecute();
    Edit_Code->setText(ADO_Tree->asString(QStringLiteral("Code")));
    MyEdit_Name->setText(ADO_Tree->asString(QStringLiteral("Name")));
    pShowRule(ADO_Tree->value(QStringLiteral("RNDep")).toInt());
    for (const auto &[stored, code] : fAssSpeciesMoeins(fSelected())) {
        const int slot = stored - 1;
        if (slot >= 0 && slot < 33) MyEdit_CodeMoein[slot]->setText(code);
    }
}

void TForm_Ass_SpeciesAsset::AclSearchExecute()
{
    TAss_TreeForm::AclSearchExecute();
    pCaptions(ADO_Tree->isEmpty() ? 0 : ADO_Tree->value(QStringLiteral("Kind")).toInt(), false);
}

void TForm_Ass_SpeciesAsset::AclNewSpeciesExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), RightNewSpecies)) return;
    vParent = 0;
    TFormBase::AclNewExecute();
    pCaptions(1, false);
    Edit_Code->clear();
    fSetFocus(MyEdit_Name);
}

void TForm_Ass_SpeciesAsset::AclNewGroupExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), RightNewSpecies)) return;
    if (fSelected() == 0) return;
    if (!ADO_Tree->value(QStringLiteral("RNDep")).isNull()) {
        pMsgError(QStringLiteral("امکان اضافه کردن زیر شاخه به گروه وجود ندارد."));
        return;
    }
    vParent = fSelected();
    TFormBase::AclNewExecute();
    pCaptions(2, true);
    fSetFocus(MyEdit_Name);
}

void TForm_Ass_SpeciesAsset::AclEditExecute()
{
    if (PageControl->currentIndex() == 1 && fUsedByAsset()) {
        pMsgUsedIn(QStringLiteral("معرفی دارایی ثابت"));
        return;
    }
    TAss_TreeForm::AclEditExecute();
    if (fEditing()) fSetFocus(MyEdit_Name);
}

void TForm_Ass_SpeciesAsset::AclSelectDepExecute()
{
    if (!fEditing()) return;
    TForm_Ass_DefineDepreciation rules(this);
    rules.vPicker = true;
    fShowFormModal(rules);
    if (rules.vChosen) pShowRule(rules.vChosen);
}

bool TForm_Ass_SpeciesAsset::fErrorInsert()
{
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        fSetFocus(MyEdit_Name);
        return true;
    }
    if (vNew && vParent != 0 && vRule == 0) {
        pMsgEnter(QStringLiteral("قانون استهلاک"));
        return true;
    }
    return false;
}

void TForm_Ass_SpeciesAsset::pSave()
{
    QList<int> accounts;
    for (int slot = 0; slot < 33; ++slot)
        accounts << vMoein[slot];
    vSavedKey = fAssSaveSpecies(vNew ? 0 : fSelected(), vNew ? vParent : 0, MyEdit_Name->text(), vRule,
                                accounts, fEditVersion());
}

void TForm_Ass_SpeciesAsset::pDelete()
{
    pAssDeleteSpecies(fSelected());
}
