#include "register/Unit_Ass_DefineDepreciation.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "register/Unit_Ass_RegisterData.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

TForm_Ass_DefineDepreciation::TForm_Ass_DefineDepreciation(QWidget *parent)
    : TForm_Clr_List({"Form_Ass_DefineDepreciation", QStringLiteral("معرفي قوانين محاسبه استهلاک"),
                      QStringLiteral("Tbl_Ass_DefineDepreciation"), RightNewDepreciationRule,
                      RightEditDepreciationRule, RightDeleteDepreciationRule,
                      QStringLiteral("Rep_Ass_DefineDepreciation"), false},
                     parent)
{
    MyEdit_CodeDep = new TMyEdit(this);
    MyEdit_CodeDep->SetEditMode(edDigit);
    MyEdit_CodeDep->setMaxLength(Session.AssLenDEdict);
    Edit_CodeEdict = new QLineEdit(this);
    Edit_CodeEdict->setReadOnly(true);
    Edit_NameEdict = new QLineEdit(this);
    Edit_NameEdict->setReadOnly(true);
    Button_SelectGroup = fPickButton(AclSelectGroup, "AclSelectGroup", QStringLiteral("لیست گروه قوانین"),
                                     [this] { AclSelectGroupExecute(); });
    auto *group = new QHBoxLayout;
    group->addWidget(Edit_CodeEdict);
    group->addWidget(Edit_NameEdict, 1);
    group->addWidget(Button_SelectGroup);
    Memo_NameDep = new QPlainTextEdit(this);
    Memo_NameDep->setMaximumHeight(70);
    RadioButton_Straight = new QRadioButton(QStringLiteral("مستقيم"), this);
    RadioButton_Declining = new QRadioButton(QStringLiteral("نزولي"), this);
    RadioButton_None = new QRadioButton(QStringLiteral("بدون روش"), this);
    auto *styles = new QButtonGroup(this);
    styles->addButton(RadioButton_Straight);
    styles->addButton(RadioButton_Declining);
    styles->addButton(RadioButton_None);
    MyEdit_Value = new TMyEdit(this);
    MyEdit_Value->SetEditMode(edDigit);
    MyEdit_Value->setMaxLength(3);
    MyEdit_Value->SetHideZero(true);
    Label_Unit = new QLabel(this);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_Active->setVisible(!fAccessDenied(QString(), RightRuleActive, 0, false));
    auto *method = new QHBoxLayout;
    for (QWidget *w :
         {static_cast<QWidget *>(RadioButton_Straight), static_cast<QWidget *>(RadioButton_Declining),
          static_cast<QWidget *>(RadioButton_None), static_cast<QWidget *>(MyEdit_Value),
          static_cast<QWidget *>(Label_Unit), static_cast<QWidget *>(CheckBox_Active)})
        method->addWidget(w);
    method->addStretch();
    vFieldsLayout->addRow(QStringLiteral("کد قانون :"), MyEdit_CodeDep);
    vFieldsLayout->addRow(QStringLiteral("گروه قانون :"), group);
    vFieldsLayout->addRow(QStringLiteral("قانون استهلاک:"), Memo_NameDep);
    vFieldsLayout->addRow(QStringLiteral("روش هاي محاسبه استهلاک سالانه :"), method);
    vFields.bindText(MyEdit_CodeDep, QStringLiteral("CodeDep"));
    vToolBar->addAction(AclExit);
    connect(MyEdit_CodeDep, &QLineEdit::textChanged, this, [this] { pCodeChanged(); });
    for (QRadioButton *b : {RadioButton_Straight, RadioButton_Declining, RadioButton_None})
        connect(b, &QRadioButton::toggled, this, [this] { pStyleChanged(); });
    const SqlStatement list = fAssDepreciationRuleList();
    pOpenList(list.sql, list.values);
    pAddGrid({{QStringLiteral("CodeEdict"), QStringLiteral("کد صنعت")},
              {QStringLiteral("NameEdict"), QStringLiteral("عنوان صنعت")},
              {QStringLiteral("CodeDep"), QStringLiteral("کد قانون")},
              {QStringLiteral("NameDep"), QStringLiteral("قانون استهلاک")},
              {QStringLiteral("Style"), QStringLiteral("روش")},
              {QStringLiteral("ViewValue"), QStringLiteral("نرخ")}});
    addEditControls({Memo_NameDep, RadioButton_Straight, RadioButton_Declining, RadioButton_None,
                     MyEdit_Value, CheckBox_Active, Button_SelectGroup});
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
        if (!vPicker || ADO_List->isEmpty() || fEditing()) return;
        vChosen = fRecNo();
        accept();
    });
}

StyleDep TForm_Ass_DefineDepreciation::fStyleDep() const
{
    return RadioButton_Declining->isChecked() ? StyleDep::Declining
           : RadioButton_None->isChecked()    ? StyleDep::None
                                              : StyleDep::StraightLine;
}

void TForm_Ass_DefineDepreciation::pStyleChanged()
{
    const StyleDep style = fStyleDep();
    Label_Unit->setText(style == StyleDep::StraightLine ? QStringLiteral("سال")
                        : style == StyleDep::Declining  ? QStringLiteral("%")
                                                        : QString());
}

void TForm_Ass_DefineDepreciation::pCodeChanged()
{
    vEdict = 0;
    Edit_CodeEdict->clear();
    Edit_NameEdict->clear();
    const QString prefix = MyEdit_CodeDep->text().left(Session.AssLenGEdict);
    if (prefix.size() < Session.AssLenGEdict) return;
    const AssEdict edict = fAssEdictOfCode(prefix);
    if (!edict.recNo) return;
    vEdict = edict.recNo;
    Edit_CodeEdict->setText(edict.code);
    Edit_NameEdict->setText(edict.name);
}

void TForm_Ass_DefineDepreciation::AclFetchExecute()
{
    TForm_Clr_List::AclFetchExecute();
    Memo_NameDep->setPlainText(ADO_List->asString(QStringLiteral("NameDep")));
    const auto style = static_cast<StyleDep>(ADO_List->value(QStringLiteral("StyleDep")).toInt());
    (style == StyleDep::Declining ? RadioButton_Declining
     : style == StyleDep::None    ? RadioButton_None
                                  : RadioButton_Straight)
        ->setChecked(true);
    MyEdit_Value->setText(style == StyleDep::None ? QString() : ADO_List->asString(QStringLiteral("Value")));
    CheckBox_Active->setChecked(ADO_List->value(QStringLiteral("Active")).toInt() == 1);
}

void TForm_Ass_DefineDepreciation::AclClearExecute()
{
    TForm_Clr_List::AclClearExecute();
    Memo_NameDep->clear();
    RadioButton_Straight->setChecked(true);
    MyEdit_Value->clear();
    CheckBox_Active->setChecked(true);
}

void TForm_Ass_DefineDepreciation::AclNewExecute()
{
    const QString prefix = ADO_List->isEmpty()
                               ? QString()
                               : ADO_List->asString(QStringLiteral("CodeDep")).left(Session.AssLenGEdict);
    TForm_Clr_List::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_CodeDep->setText(prefix);
    MyEdit_CodeDep->setCursorPosition(prefix.size());
}

bool TForm_Ass_DefineDepreciation::fInUse()
{
    if (!fAssRuleInUse(fRecNo())) return false;
    pMsgUsedIn(QStringLiteral("معرفی نوع دارایی"));
    return true;
}

void TForm_Ass_DefineDepreciation::AclEditExecute()
{
    if (!ADO_List->isEmpty() && fInUse()) return;
    TForm_Clr_List::AclEditExecute();
}

void TForm_Ass_DefineDepreciation::AclSelectGroupExecute()
{
    TForm_MultiList list(this);
    if (!fPickRow(list, [&] {
            list.FormInit(QStringLiteral("Tbl_Ass_DefineEdict"), QStringLiteral("لیست گروه قوانین"),
                          QStringLiteral("NameEdict"), QStringLiteral("عنوان"), QStringLiteral("CodeEdict"),
                          QStringLiteral("کد"), QString(), false);
        }))
        return;
    // The group is the code's first digits: a rule number already typed after them stays.
    const QString typed = MyEdit_CodeDep->text();
    MyEdit_CodeDep->setText(list.ADO_MultiList->asString(QStringLiteral("CodeEdict")) +
                            typed.mid(Session.AssLenGEdict));
    MyEdit_CodeDep->setCursorPosition(MyEdit_CodeDep->text().size());
    fSetFocus(MyEdit_CodeDep);
}

bool TForm_Ass_DefineDepreciation::fErrorInsert()
{
    const QString code = MyEdit_CodeDep->text().trimmed();
    const StyleDep style = fStyleDep();
    const int rate = MyEdit_Value->text().toInt();
    QWidget *focus = MyEdit_CodeDep;
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد قانون"));
    } else if (code.size() < Session.AssLenDEdict) {
        pMsgDigitFormat(QStringLiteral("کد قانون ") + QString::number(Session.AssLenDEdict));
    } else if (vEdict == 0) {
        pMsgNotExist(QStringLiteral("کد صنعت"));
    } else if (focus = Memo_NameDep; Memo_NameDep->toPlainText().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("قانون استهلاک"));
    } else if (focus = MyEdit_CodeDep; fAssRuleCodeTaken(vNew ? 0 : fRecNo(), code)) {
        pMsgDuplicate(QStringLiteral("کد قانون"));
    } else if (focus = MyEdit_Value; style != StyleDep::None && (rate < 1 || rate > 100)) {
        pMsgError(QStringLiteral("نرخ وارد باید در بازه 1 تا 100 باشد."));
    } else {
        return false;
    }
    fSetFocus(focus);
    return true;
}

void TForm_Ass_DefineDepreciation::pSave()
{
    if (vNew) {
        ADO_List->append();
        pNewRow(*ADO_List);
    } else {
        ADO_List->edit();
    }
    const StyleDep style = fStyleDep();
    ADO_List->setValue(QStringLiteral("CodeDep"), MyEdit_CodeDep->text().trimmed());
    ADO_List->setValue(QStringLiteral("NameDep"), Memo_NameDep->toPlainText());
    ADO_List->setValue(QStringLiteral("Active"), CheckBox_Active->isChecked() ? 1 : 0);
    ADO_List->setValue(QStringLiteral("StyleDep"), static_cast<int>(style));
    ADO_List->setValue(QStringLiteral("Value"), style == StyleDep::None ? 0 : MyEdit_Value->text().toInt());
    ADO_List->setValue(QStringLiteral("RNEdict"), vEdict);
    ADO_List->post();
}
