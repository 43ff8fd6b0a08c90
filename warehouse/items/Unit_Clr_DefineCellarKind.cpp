#include "items/Unit_Clr_DefineCellarKind.h"
#include "Unit_Clr_Settings.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Clr_DefineCellarKindData.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QRegularExpressionValidator>
#include <QToolBar>

TForm_Clr_DefineCellarKind::TForm_Clr_DefineCellarKind(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_DefineCellarKind", QStringLiteral("معرفي انواع موجودي"),
                      QStringLiteral("Tbl_Clr_DefineCellarKind"), 1019, 1020, 1021,
                      QStringLiteral("Rep_Clr_DefineCellarKind")},
                     parent)
{
    vInUseBlocksEdit = true;
    MyEdit_CodeKind = new TMyEdit(this);
    MyEdit_CodeKind->setMaxLength(qBound(1, ClrSession.ClrLenKind, 2));
    MyEdit_CodeKind->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MyEdit_CodeKind));
    MyEdit_NameKind = new TMyEdit(this);
    MyEdit_NameKind->setMaxLength(50);
    CheckBox_IsAsset = new QCheckBox(QStringLiteral("نوع دارايي ثابت"), this);
    vFieldsLayout->addRow(QStringLiteral("کد :"), MyEdit_CodeKind);
    vFieldsLayout->addRow(QStringLiteral("عنوان :"), MyEdit_NameKind);
    vFieldsLayout->addRow(QString(), CheckBox_IsAsset);
    vFields.bindText(MyEdit_CodeKind, QStringLiteral("CodeKind"));
    vFields.bindText(MyEdit_NameKind, QStringLiteral("NameKind"));
    vFields.bindSwitch(CheckBox_IsAsset, QStringLiteral("IsAsset"));
    AclDefaultValue = fAddAction("AclDefaultValue", QStringLiteral("انواع انبار پيش فرض"),
                                 [this] { AclDefaultValueExecute(); });
    AclCellar = fAddAction(
        "AclCellar", QStringLiteral("انبار"), [this] { AclCellarExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_I));
    vToolBar->addActions({AclDefaultValue, AclCellar, AclExit});
    pAddExchangeActions(QStringLiteral("DefineCellarKind"));
    const SqlStatement rows = fClrCellarKindRows();
    pOpenList(rows.sql, rows.values);
    pAddGrid({{QStringLiteral("CodeKind"), QStringLiteral("کد")},
              {QStringLiteral("NameKind"), QStringLiteral("عنوان")}});
    connect(AclNew, &QAction::enabledChanged, AclDefaultValue, &QAction::setEnabled);
    connect(AclEdit, &QAction::enabledChanged, AclCellar, &QAction::setEnabled);
}

TForm_Clr_DefineCellarKind::~TForm_Clr_DefineCellarKind()
{
    // The fixed-asset kind may have changed.
    ClrSession.AssetKindCode = fAssetKindCode();
}

bool TForm_Clr_DefineCellarKind::fErrorChange()
{
    const QString code = ADO_List->asString(QStringLiteral("CodeKind"));
    const QString message = [&] {
        switch (fClrCellarKindUse(code)) {
        case ClrKindUse::Warehouse:
            return QStringLiteral("انبار با نوع انتخابی تعریف شده است.");
        case ClrKindUse::Item:
            return QStringLiteral("کالایی با نوع انتخابی تعریف شده است.");
        case ClrKindUse::SubGroup:
            return QStringLiteral("برای نوع انتخابی زیر شاخه معرفی شده است.");
        case ClrKindUse::None:
            break;
        }
        return QString();
    }();
    if (message.isEmpty()) return false;
    pMsgError(message);
    return true;
}

bool TForm_Clr_DefineCellarKind::fErrorInsert()
{
    const QString code = MyEdit_CodeKind->text().trimmed();
    const QString name = MyEdit_NameKind->text().trimmed();
    const int recNo = vNew ? 0 : fRecNo();
    QWidget *focus = MyEdit_NameKind;
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد"));
        focus = MyEdit_CodeKind;
    } else if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
    } else if (fClrCellarKindCodeHeld(code, recNo)) {
        pMsgDuplicate(QStringLiteral("کد"));
        focus = MyEdit_CodeKind;
    } else if (fClrCellarKindNameHeld(name, recNo)) {
        pMsgDuplicate(QStringLiteral("عنوان"));
    } else if (CheckBox_IsAsset->isChecked() && fClrOtherAssetKind(recNo)) {
        pMsgDuplicate(QStringLiteral("نوع دارایی ثابت"));
        focus = CheckBox_IsAsset;
    } else {
        MyEdit_NameKind->setText(name);
        return false;
    }
    fSetFocus(focus);
    return true;
}

void TForm_Clr_DefineCellarKind::AclDefaultValueExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), 1019, 0, true)) return;
    if (!ADO_List->isEmpty()) return;
    if (fMsgYesNo(QStringLiteral("آیا مقادیر پیش فرض معرفی شود؟")) != mrYes) return;
    const int first = fGeneratePK(QStringLiteral("dbo"), vKeyTable, 7);
    // The seven kinds and their root groups, or nothing.
    if (!fInTransaction([&] { pClrInsertDefaultKinds(first); })) return;
    pReadList();
    AclSearchExecute();
}

void TForm_Clr_DefineCellarKind::AclCellarExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    RegisteredForm made = Registry::fCreateForm(QStringLiteral("TForm_Clr_DefineCellar"), this);
    if (!made.form) return;
    Registry::fCallHook(
        QStringLiteral("TForm_Clr_DefineCellar.pManageForm"),
        {QVariant::fromValue<QObject *>(made.form), ADO_List->asString(QStringLiteral("CodeKind"))});
    if (auto *dialog = qobject_cast<QDialog *>(made.form)) fShowFormModal(*dialog);
    delete made.form;
}
