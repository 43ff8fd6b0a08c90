#include "definitions/Unit_Main_DefineCodings.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_DefineForms.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>

void pFillLookup(QComboBox *box, const QString &sql, const QVariantList &values)
{
    const QVariant key = FieldBinder::fLookupKey(box);
    box->clear();
    try {
        QSqlQuery rows = fOpenQuery(sql, values);
        while (rows.next())
            box->addItem(rows.value(1).toString(), rows.value(0));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    FieldBinder::pSetLookupKey(box, key);
}

bool fTitleMissing(QLineEdit *title)
{
    title->setText(title->text().trimmed());
    if (!title->text().isEmpty()) return false;
    pMsgEnter(QStringLiteral("عنوان"));
    fSetFocus(title);
    return true;
}

int fSavedServerKey(const QString &sql, const QVariantList &values)
{
    QSqlQuery key = fOpenQuery(sql, values);
    return key.next() ? key.value(0).toInt() : 0;
}

TForm_Main_DefineCodings::TForm_Main_DefineCodings(QWidget *parent, int cType, int ctSystem, bool hasRelated)
    : TFormBase(parent), myType(cType),
      mySystem(cType < 1 ? (ctSystem > 0 ? ctSystem : Session.CompanyCode) : -1)
{
    setObjectName(QStringLiteral("Form_Main_DefineCodings"));
    setWindowTitle(QStringLiteral("معرفي انواع کدينگ"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("ID")};
    pSetRight(Verb::New, 761);
    pSetRight(Verb::Edit, 762);
    pSetRight(Verb::Delete, 764);

    ADO_List = new DataSet(this);
    ADO_List->setObjectName(QStringLiteral("ADO_List"));
    MyEdit_Title = new TMyEdit(this);
    MyEdit_Title->setObjectName(QStringLiteral("MyEdit_Title"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عنوان :"), MyEdit_Title);

    if (fTypesMode()) {
        // Each type with the version its save sends back (fEditVersion).
        ADO_List->setSql(
            QStringLiteral("SELECT *, CASE WHEN ctType = 0 THEN 'مبنایی' WHEN ctType = 1 AND "
                           "ctStandalone = 1 THEN 'فرآیندی مستقل' ELSE 'فرآیندی وابسته' END AS calcType, ") +
                fRecordVersionSql(QStringLiteral("main.codingtype"), QStringLiteral("ctSystem"),
                                  {QStringLiteral("ID")}) +
                QStringLiteral(" FROM Main.Tbl_CodingTypes WHERE ctSystem = ? ORDER BY ctTitle"),
            {mySystem});
        MyEdit_Title->setMaxLength(50);
        ComboBox_Type = new QComboBox(this);
        ComboBox_Type->setObjectName(QStringLiteral("ComboBox_Type"));
        ComboBox_Type->addItems({QStringLiteral("مبنايي"), QStringLiteral("فرآيندي")});
        ComboBox_Related = new QComboBox(this);
        ComboBox_Related->setObjectName(QStringLiteral("ComboBox_Related"));
        pFillLookup(
            ComboBox_Related,
            QStringLiteral("SELECT BehoofCode, FarsiBehoof FROM Tbl_Fee_BehoofMaster WHERE Company = ?"
                           " ORDER BY FarsiBehoof"),
            {Session.CompanyCode});
        CheckBox_Standalone = new QCheckBox(QStringLiteral("مستقل"), this);
        CheckBox_Standalone->setObjectName(QStringLiteral("CheckBox_Standalone"));
        // The icon a standalone process shows in the payroll menu, chosen for the record being saved.
        AclIcon = new QAction(QStringLiteral("آيکون"), this);
        AclIcon->setObjectName(QStringLiteral("AclIcon"));
        connect(AclIcon, &QAction::triggered, this, [this] { AclIconExecute(); });
        AclIcon->setEnabled(AclOk->isEnabled());
        connect(AclOk, &QAction::enabledChanged, AclIcon, &QAction::setEnabled);
        auto *icon = new QToolButton(this);
        icon->setDefaultAction(AclIcon);
        auto *kind = new QHBoxLayout;
        kind->addWidget(ComboBox_Type, 1);
        kind->addWidget(CheckBox_Standalone);
        kind->addWidget(icon);
        fields->addRow(QStringLiteral("نوع :"), kind);
        fields->addRow(QStringLiteral("عامل مرتبط :"), ComboBox_Related);
        AclItems = fAddAction("AclItems", QStringLiteral("آيتمهاي کدينگ"), [this] { AclItemsExecute(); });
        toolBar->addAction(AclItems);
        connect(AclNew, &QAction::enabledChanged, AclItems, &QAction::setEnabled);
        AclDefaults =
            fAddAction("AclDefaults", QStringLiteral("مقادير پيش فرض"), [this] { AclDefaultsExecute(); });
        toolBar->addAction(AclDefaults);
        connect(AclNew, &QAction::enabledChanged, AclDefaults, &QAction::setEnabled);
        vFields.bindText(MyEdit_Title, QStringLiteral("ctTitle"));
        vFields.bindList(ComboBox_Type, QStringLiteral("ctType"), 0, 0);
        vFields.bindSwitch(CheckBox_Standalone, QStringLiteral("ctStandalone"));
        vFields.bindLookup(ComboBox_Related, QStringLiteral("ctRelated"));
        connect(ComboBox_Type, &QComboBox::currentIndexChanged, this, [this] { pShowKind(); });
        MyDBGrid_List = fListGrid(ADO_List,
                                  {{QStringLiteral("ctTitle"), QStringLiteral("عنوان")},
                                   {QStringLiteral("calcType"), QStringLiteral("نوع")}},
                                  this);
    } else {
        ADO_List->setSql(
            QStringLiteral("SELECT *, ") +
                fRecordVersionSql(QStringLiteral("main.coding"), QStringLiteral("Company"),
                                  {QStringLiteral("ID")}) +
                QStringLiteral(" FROM Main.Tbl_Codings WHERE cType = ? AND Company = ? ORDER BY cCode"),
            {myType, Session.CompanyCode});
        setWindowTitle(
            QStringLiteral(" معرفی انواع ") +
            fSqlValue(QStringLiteral("SELECT ctTitle FROM Main.Tbl_CodingTypes WHERE ID = ?"), {myType}));
        MyEdit_Title->setMaxLength(200);
        MyEdit_Code = new TMyEdit(this);
        MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
        MyEdit_Code->setValidator(new QIntValidator(0, 999999999, MyEdit_Code));
        fields->insertRow(0, QStringLiteral("ترتيب :"), MyEdit_Code);
        vFields.bindNumber(MyEdit_Code, QStringLiteral("cCode"));
        vFields.bindText(MyEdit_Title, QStringLiteral("cTitle"));
        if (hasRelated) {
            MyEdit_From = new TMyEdit(this);
            MyEdit_From->setObjectName(QStringLiteral("MyEdit_From"));
            MyEdit_To = new TMyEdit(this);
            MyEdit_To->setObjectName(QStringLiteral("MyEdit_To"));
            for (TMyEdit *edit : {MyEdit_From, MyEdit_To})
                edit->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), edit));
            auto *range = new QHBoxLayout;
            range->addWidget(MyEdit_From);
            range->addWidget(new QLabel(QStringLiteral("تا"), this));
            range->addWidget(MyEdit_To);
            fields->addRow(QStringLiteral("از"), range);
            vFields.bindText(MyEdit_From, QStringLiteral("cField1"));
            vFields.bindText(MyEdit_To, QStringLiteral("cField2"));
        }
        MyDBGrid_List = fListGrid(ADO_List,
                                  {{QStringLiteral("cCode"), QStringLiteral("ترتيب")},
                                   {QStringLiteral("cTitle"), QStringLiteral("عنوان")}},
                                  this);
    }
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي"), [this] { AclExportToExecute(); });
    connect(AclOk, &QAction::enabledChanged, AclExportTo,
            [this](bool editing) { AclExportTo->setEnabled(!editing); });
    toolBar->addActions({AclExportTo, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_List, 1);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_List});
    if (AclItems)
        connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
            if (AclItems->isEnabled()) AclItemsExecute();
        });
    try {
        ADO_List->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    setDataSet(ADO_List);
    resize(560, 520);
}

TForm_Main_DefineCodings::~TForm_Main_DefineCodings()
{
    setDataSet(nullptr);
}

void TForm_Main_DefineCodings::ShowForm(int cType, int ctSystem, bool hasRelated)
{
    TForm_Main_DefineCodings form(QApplication::activeWindow(), cType, ctSystem, hasRelated);
    form.exec();
}

void TForm_Main_DefineCodings::pShowKind()
{
    if (!CheckBox_Standalone) return;
    const bool process = ComboBox_Type->currentIndex() == 1;
    CheckBox_Standalone->setVisible(process);
    AclIcon->setVisible(process);
    if (!process) CheckBox_Standalone->setChecked(false);
}

void TForm_Main_DefineCodings::AclIconExecute()
{
    const QString file = fOpenFileDialog(
        this, QString(), QStringLiteral("Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp"), QString());
    if (file.isEmpty()) return;
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly)) return pMsgError(picture.errorString());
    tempIcon = picture.readAll();
}

void TForm_Main_DefineCodings::AclFetchExecute()
{
    vId = ADO_List->value(QStringLiteral("ID")).toInt();
    tempIcon.clear();
    TFormBase::AclFetchExecute();
    pShowKind();
}

void TForm_Main_DefineCodings::AclClearExecute()
{
    vId = 0;
    tempIcon.clear();
    TFormBase::AclClearExecute();
    pShowKind();
}

bool TForm_Main_DefineCodings::fErrorInsert()
{
    return fTitleMissing(MyEdit_Title);
}

bool TForm_Main_DefineCodings::fInUse()
{
    if (fTypesMode()) {
        if (fSqlValue(QStringLiteral("SELECT Main.Fun_CodingTypeInUse(?, ?)::int"),
                      {Session.CompanyCode, vId}) != u"1")
            return false;
        pMsgError(QStringLiteral("رکورد انتخابی دارای آیتم می باشد و قابل حذف نمی باشد"));
        return true;
    }
    if (fSqlValue(QStringLiteral("SELECT Main.Fun_CodingInScoreTable(?, ?)::int"),
                  {Session.CompanyCode, vId}) == u"1") {
        pMsgError(QStringLiteral("آیتم انتخابی در جدول امتیازات استفاده شده است و قابل حذف نمی باشد"));
        return true;
    }
    if (fSqlValue(QStringLiteral("SELECT Main.Fun_CodingInUse(?, ?)::int"), {Session.CompanyCode, vId}) !=
        u"1")
        return false;
    pMsgError(QStringLiteral("آیتم انتخابی در پرونده استفاده شده است و قابل حذف نمی باشد"));
    return true;
}

void TForm_Main_DefineCodings::pSave()
{
    const QVariant id = vNew ? QVariant(QMetaType(QMetaType::Int)) : QVariant(vId);
    if (fTypesMode()) {
        QVariant related = FieldBinder::fLookupKey(ComboBox_Related);
        if (related.toInt() <= 0) related = QVariant(QMetaType(QMetaType::Int));
        // Without a new choice the stored icon stays.
        const QVariant icon =
            tempIcon.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(tempIcon);
        vId = fSavedServerKey(QStringLiteral("SELECT Main.SP_SaveCodingType(?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
                              {Session.CompanyCode, id, MyEdit_Title->text(), ComboBox_Type->currentIndex(),
                               CheckBox_Standalone->isChecked() ? 1 : 0, related, icon, fEditVersion()});
        return;
    }
    const QVariant code = MyEdit_Code->text().trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::Int))
                                                                  : QVariant(MyEdit_Code->text().toInt());
    vId = fSavedServerKey(QStringLiteral("SELECT Main.SP_SaveCoding(?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
                          {Session.CompanyCode, id, myType, code, MyEdit_Title->text(),
                           MyEdit_From ? MyEdit_From->text() : QString(),
                           MyEdit_To ? MyEdit_To->text() : QString(), fEditVersion()});
}

void TForm_Main_DefineCodings::pDelete()
{
    pExecSQL(fTypesMode() ? QStringLiteral("SELECT Main.SP_DeleteCodingType(?, ?)")
                          : QStringLiteral("SELECT Main.SP_DeleteCoding(?, ?)"),
             {Session.CompanyCode, vId});
}

QVariantList TForm_Main_DefineCodings::fSavedKey() const
{
    return {vId};
}

void TForm_Main_DefineCodings::pReadList()
{
    ADO_List->close();
    ADO_List->open();
}

void TForm_Main_DefineCodings::AclExportToExecute()
{
    if (fEditing() || ADO_List->isEmpty()) return;
    TForm_Main_ExportTo window(this);
    ADO_List->fetchAll();
    window.AddFieldToLisBox(ADO_List, MyDBGrid_List, QStringLiteral("پرسنل"), QStringLiteral("پرسنل"));
    fShowFormModal(window);
}

void TForm_Main_DefineCodings::AclItemsExecute()
{
    if (ADO_List->isEmpty()) return;
    const int id = ADO_List->value(QStringLiteral("ID")).toInt();
    if (ADO_List->value(QStringLiteral("ctType")).toInt() == 1)
        TForm_Main_DefineForms::ShowForm(id);
    else
        ShowForm(id, -1, !ADO_List->value(QStringLiteral("ctRelated")).isNull());
}

void TForm_Main_DefineCodings::AclDefaultsExecute()
{
    if (!ADO_List->isEmpty()) return;
    if (fMsgYesNo(QStringLiteral("آیا مقادیر پیش فرض معرفی شود؟")) != mrYes) return;
    // One server call: the types and their values stand or fall together.
    try {
        pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_CodingTypesSetDefaults(?)"), {Session.CompanyCode});
    } catch (const SqlError &e) {
        pMsgError(QStringLiteral("خطایی رخ داده است!") + u'\n' + e.text);
        return;
    }
    pMsgInfo(QStringLiteral("مقادیر پیش فرض ایجاد شد!"));
    // Shown at once: a list that stayed empty would only invite a second run.
    pReadList();
}
