#include "basedata/Unit_Acc_DefineTypeMoein.h"

#include "basedata/Unit_Acc_DefineTypeMoeinData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_ControlUsers.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
int fLookup(const QComboBox *box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}
} // namespace

TForm_Acc_DefineTypeMoein::TForm_Acc_DefineTypeMoein(QWidget *parent) : TForm_Cos_ListForm(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineTypeMoein"));
    setWindowTitle(QStringLiteral("تعريف نوع عامل هزينه"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vInUseBlocksEdit = true;
    pSetRight(Verb::New, RightNewTypeMoein, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightEditTypeMoein, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteTypeMoein, QStringLiteral("حذف"));
    QAction *AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        const QString title = QStringLiteral("لیست ") + windowTitle();
        pExportList(this, &ADO_DefineTypeMoein, MyDBGrid_List, title, title);
    });
    MyEdit_TypeName = new TMyEdit(this);
    MyEdit_TypeName->setObjectName(QStringLiteral("MyEdit_TypeName"));
    MyEdit_TypeName->setMaxLength(100);
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    ComboBox_Kind->addItems({QStringLiteral("مواد"), QStringLiteral("دستمزد"), QStringLiteral("سربار")});
    QList<QComboBox *> sides;
    const KeyNames accounts = fAccActiveMoeinChoices();
    for (const char *name : {"ComboBox_Moein", "ComboBox_Moein1", "ComboBox_Moein2"}) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->addItem(QString(), 0);
        for (const auto &[key, caption] : accounts)
            box->addItem(caption, key.toInt());
        sides << box;
    }
    ComboBox_Moein = sides.at(0);
    ComboBox_Moein1 = sides.at(1);
    ComboBox_Moein2 = sides.at(2);
    vFields.bindText(MyEdit_TypeName, QStringLiteral("TypeName"));
    vFields.bindList(ComboBox_Kind, QStringLiteral("Kind"), 0, QVariant());
    vFields.bindLookup(ComboBox_Moein, QStringLiteral("RNMoeinSide"), false);
    vFields.bindLookup(ComboBox_Moein1, QStringLiteral("RNMoeinSide1"), false);
    vFields.bindLookup(ComboBox_Moein2, QStringLiteral("RNMoeinSide2"), false);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عنوان عامل :"), MyEdit_TypeName);
    fields->addRow(QStringLiteral("نوع عامل :"), ComboBox_Kind);
    fields->addRow(QStringLiteral("معین طرف مقابل مراکز تولیدی :"), ComboBox_Moein);
    fields->addRow(QStringLiteral("معین طرف مقابل مراکز خدماتی :"), ComboBox_Moein1);
    fields->addRow(QStringLiteral("معین طرف مقابل مراکز اداری :"), ComboBox_Moein2);
    pOpenAccTypeMoeins(ADO_DefineTypeMoein);
    MyDBGrid_List = fBuildListForm({AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclExportTo, AclFirst,
                                    AclBack, AclNext, AclLast, AclExit},
                                   fields, &ADO_DefineTypeMoein,
                                   {{QStringLiteral("TypeName"), QStringLiteral("عنوان")},
                                    {QStringLiteral("KindIName"), QStringLiteral("نوع")},
                                    {QStringLiteral("CodeMoein"), QStringLiteral("معین طرف مقابل تولید")},
                                    {QStringLiteral("CodeMoein1"), QStringLiteral("معین طرف مقابل خدماتی")},
                                    {QStringLiteral("CodeMoein2"), QStringLiteral("معین طرف مقابل اداری")}},
                                   QStringLiteral("MyDBGrid_List"), QSize(760, 520));
}

TForm_Acc_DefineTypeMoein::~TForm_Acc_DefineTypeMoein()
{
    setDataSet(nullptr);
}

// A new type starts from the kind and counter accounts last shown.
void TForm_Acc_DefineTypeMoein::AclClearExecute()
{
    MyEdit_TypeName->clear();
}

bool TForm_Acc_DefineTypeMoein::fErrorInsert()
{
    if (MyEdit_TypeName->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("نام عامل "));
        fSetFocus(MyEdit_TypeName);
        return true;
    }
    // The actual allocation's voucher needs the counter account of each receiver's kind, and a type once
    // in use is not changed: the save asks now rather than the voucher later.
    QStringList missing;
    QComboBox *first = nullptr;
    for (auto [box, kind] : {std::pair{ComboBox_Moein, "تولیدی"}, std::pair{ComboBox_Moein1, "خدماتی"},
                             std::pair{ComboBox_Moein2, "اداری"}})
        if (fLookup(box) == 0) {
            missing << QString::fromUtf8(kind);
            if (!first) first = box;
        }
    if (missing.isEmpty()) return false;
    if (fMsgYesNo(QStringLiteral("معین طرف مقابل مراکز %1 انتخاب نشده است: سند تسهیم واقعی به مراکز آن نوع "
                                 "بی آن صادر نمی شود و نوعی که به کار رفت دیگر تغییر نمی کند. بدون آن ثبت "
                                 "شود؟")
                      .arg(missing.join(QStringLiteral("، "))),
                  MsgDlgBtn::No) == mrYes)
        return false;
    fSetFocus(first);
    return true;
}

bool TForm_Acc_DefineTypeMoein::fInUse()
{
    if (!fAccTypeMoeinInUse(ADO_DefineTypeMoein.value(QStringLiteral("RecNo")))) return false;
    pMsgError(QStringLiteral("اين رکورد قابل تغییر یا حذف  نمي باشد."));
    return true;
}

void TForm_Acc_DefineTypeMoein::pSave()
{
    vSavedRecNo = fAccSaveTypeMoein(
        {vNew ? 0 : ADO_DefineTypeMoein.value(QStringLiteral("RecNo")).toInt(), MyEdit_TypeName->text(),
         static_cast<CostFactorKind>(std::max(0, ComboBox_Kind->currentIndex())), fLookup(ComboBox_Moein),
         fLookup(ComboBox_Moein1), fLookup(ComboBox_Moein2), fEditVersion()});
}

void TForm_Acc_DefineTypeMoein::pDelete()
{
    pAccDeleteTypeMoein(ADO_DefineTypeMoein.value(QStringLiteral("RecNo")));
}

QVariantList TForm_Acc_DefineTypeMoein::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Acc_DefineTypeMoein::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vSavedRecNo, QString::number(vSavedRecNo),
                  MyEdit_TypeName->text(), windowTitle());
}
