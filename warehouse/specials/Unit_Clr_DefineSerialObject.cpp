#include "specials/Unit_Clr_DefineSerialObject.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>

namespace {
constexpr int SerialLettersPart = 10;
constexpr int SerialCounterPart = 12;

// The row's scratch serials with the complete serial: the fixed part, the counter padded to the counter
// component's length (a counter of 0 as nothing); the item's code and name are for the print.
const QString SerialListSql = QStringLiteral(
    "SELECT t.AutoNumber, t.SerialFix, t.SerialCounter, t.Selected, t.SerialFix || CASE WHEN t.SerialCounter "
    "= 0 "
    "THEN '' ELSE lpad(t.SerialCounter::text, greatest(coalesce((SELECT d.lenComponents FROM "
    "Tbl_Clr_DefineSerialBarcodeDetail d WHERE d.RefId = t.RNSerialBarcode AND d.IdComponents = 12), 0), "
    "length(t.SerialCounter::text)), '0') END AS Serialcomplete, t.RNObject, o.CodeObject, o.NameObject "
    "FROM Tbl_Clr_TempSerialObject t LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = t.Company AND "
    "o.RecNo = t.RNObject "
    "WHERE t.Company = ? AND t.UserID = ? AND t.TagSystem = ? AND t.RefDRecNo = ? ORDER BY t.SerialFix, "
    "t.SerialCounter, t.AutoNumber");
} // namespace

TForm_Clr_DefineSerialObject::TForm_Clr_DefineSerialObject(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_DefineSerialObject"));
    setWindowTitle(QStringLiteral("ثبت سریال کالا"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Serial = new DataSet(this);
    ADO_Serial->setSql(SerialListSql, {Session.CompanyCode, Session.UserCode, 1, 0});
    MyDBGrid_Serial = fListGrid(ADO_Serial,
                                {{QStringLiteral("SerialFix"), QStringLiteral("ثابت سریال")},
                                 {QStringLiteral("SerialCounter"), QStringLiteral("شمارنده ")},
                                 {QStringLiteral("Serialcomplete"), QStringLiteral("سریال کامل")},
                                 {QStringLiteral("Selected"), QStringLiteral("انتخاب")}},
                                this);
    MyDBGrid_Serial->setObjectName(QStringLiteral("MyDBGrid_Serial"));
    MyDBGrid_Serial->Columns().Items(3)->SetUseCheckBox(true);
    MyDBGrid_Serial->SetShowFilterBar(false);
    connect(MyDBGrid_Serial, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (MyDBGrid_Serial->SelectedField().compare(QLatin1String("Selected"), Qt::CaseInsensitive) == 0 &&
            index.isValid())
            pToggleSelected();
    });
    MyDBGrid_Serial->installEventFilter(this);

    MyEdit_Letters = new TMyEdit(this);
    MyEdit_Letters->setObjectName(QStringLiteral("MyEdit_Letters"));
    MyEdit_Serial = new TMyEdit(this);
    MyEdit_Serial->setObjectName(QStringLiteral("MyEdit_Serial"));
    MyEdit_Serial->setMaxLength(100);
    MyEdit_Start = new TMyEdit(this);
    MyEdit_Start->setObjectName(QStringLiteral("MyEdit_Start"));
    MyEdit_Start->SetEditMode(edDigit);
    MyEdit_Start->setMaxLength(12);
    MyEdit_Count = new TMyEdit(this);
    MyEdit_Count->setObjectName(QStringLiteral("MyEdit_Count"));
    MyEdit_Count->SetEditMode(edDigit);
    MyEdit_Count->setMaxLength(6);
    CheckBox_Unused = new QCheckBox(QStringLiteral("استفاده از سریالهای استفاده نشده"), this);
    connect(MyEdit_Letters, &QLineEdit::editingFinished, this, [this] {
        if (MyEdit_Letters->text().isEmpty()) return;
        MyEdit_Serial->setText(fFixedPart(MyEdit_Letters->text()));
    });
    connect(MyEdit_Serial, &QLineEdit::textChanged, this, [this] { pSerialChanged(); });

    AclInsertGroupNumber = new QAction(QStringLiteral("ثبت"), this);
    AclInsertGroupNumber->setObjectName(QStringLiteral("AclInsertGroupNumber"));
    AclPost = new QAction(QStringLiteral("تایید"), this);
    AclPost->setObjectName(QStringLiteral("AclPost"));
    AclPost->setShortcut(Qt::Key_F2);
    Acldelete = new QAction(QStringLiteral("حذف"), this);
    Acldelete->setObjectName(QStringLiteral("Acldelete"));
    AclExit = new QAction(QStringLiteral("انصراف"), this);
    AclExit->setObjectName(QStringLiteral("AclExit"));
    AclExit->setShortcut(Qt::Key_Escape);
    for (QAction *action : {AclInsertGroupNumber, AclPost, Acldelete, AclExit}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(AclInsertGroupNumber, &QAction::triggered, this, [this] { AclInsertGroupNumberExecute(); });
    connect(AclPost, &QAction::triggered, this, [this] { AclPostExecute(); });
    connect(Acldelete, &QAction::triggered, this, [this] { AcldeleteExecute(); });
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclPost, Acldelete, AclExit});
    const QList<QAction *> printing = fListPrintActions(
        this, [] { return QStringLiteral("Rep_SerialObject"); }, ADO_Serial);
    printing[1]->setText(QStringLiteral("پیش نمایش"));
    printing[2]->setText(QStringLiteral("طراحی "));
    toolBar->addActions(printing);
    auto *generate = new QToolBar(this);
    generate->addAction(AclInsertGroupNumber);
    Panel_Entry = new QWidget(this);
    auto *entry = new QFormLayout(Panel_Entry);
    Label_Letters = new QLabel(QStringLiteral("حــــروف ثـــابت"), Panel_Entry);
    entry->addRow(Label_Letters, MyEdit_Letters);
    entry->addRow(QStringLiteral("سریال"), MyEdit_Serial);
    GroupBox_Counter = new QGroupBox(QStringLiteral("شمارنده"), Panel_Entry);
    auto *counter = new QHBoxLayout(GroupBox_Counter);
    counter->addWidget(new QLabel(QStringLiteral("از:"), GroupBox_Counter));
    counter->addWidget(MyEdit_Start);
    counter->addWidget(new QLabel(QStringLiteral("تعداد :"), GroupBox_Counter));
    counter->addWidget(MyEdit_Count);
    counter->addWidget(CheckBox_Unused);
    entry->addRow(GroupBox_Counter);
    entry->addRow(generate);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Panel_Entry);
    layout->addWidget(MyDBGrid_Serial, 1);
    resize(620, 480);
}

void TForm_Clr_DefineSerialObject::pManagerForm(int TagSystem, int vAutoNumber, int RnObject, int IndexDoc,
                                                int TypeShow, int vValue, const QString &RNFormal,
                                                const QString &RNCostCenter, const QString &RNProject,
                                                const QString &RNCellar, const QString &DateDoc,
                                                const QString &NameObject, const QString &CodeObject)
{
    vTagSystem = TagSystem;
    vDrecno = vAutoNumber;
    vRnObject = RnObject;
    vIndexDoc = IndexDoc;
    vStatusForm = TypeShow;
    this->vValue = vValue;
    vRNFormal = RNFormal.toInt();
    vRNCostCenter = RNCostCenter.toInt();
    vRNProject = RNProject.toInt();
    vRNCellar = RNCellar.toInt();
    vDateDoc = DateDoc;
    vNameObject = NameObject;
    vCodeObject = CodeObject;
    vRecNoAdvert = 0;
    vIndexAdvert = 0;
    vAclPostOk = false;
    MyEdit_Letters->clear();
    MyEdit_Start->clear();
    MyEdit_Count->clear();
    CheckBox_Unused->setChecked(false);

    // The structure in force for the item on the document's date, with its letters and counter lengths.
    vStructure = vKind = vGroup = 0;
    vLettersLength = vCounterLength = -1;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT b.RowId, b.Kind, b.RNGroup, d.IdComponents, d.lenComponents "
                       "FROM (SELECT b.RowId, b.Kind, b.RNGroup FROM Tbl_Clr_DefineSerialBarcode b "
                       "JOIN Tbl_Clr_GroupObject g ON g.Company = b.Company AND g.RNGroup = b.RNGroup "
                       "WHERE b.Company = ? AND g.RNObject = ? AND b.IsActive = 1 AND b.CreateDate <= ? "
                       "ORDER BY b.CreateDate DESC, b.RowId DESC LIMIT 1) b "
                       "LEFT JOIN Tbl_Clr_DefineSerialBarcodeDetail d ON d.RefId = b.RowId"),
        {Session.CompanyCode, vRnObject, vDateDoc});
    while (q.next()) {
        vStructure = q.value(0).toInt();
        vKind = q.value(1).toInt();
        vGroup = q.value(2).toInt();
        if (q.value(3).toInt() == SerialLettersPart) vLettersLength = q.value(4).toInt();
        if (q.value(3).toInt() == SerialCounterPart) vCounterLength = q.value(4).toInt();
    }
    Label_Letters->setVisible(fLettersShown());
    MyEdit_Letters->setVisible(fLettersShown());
    MyEdit_Letters->setMaxLength(qMax(1, vLettersLength));
    GroupBox_Counter->setVisible(fCounterShown());

    // The proposal: the serial box takes the fixed part, the start the next counter.
    const QSignalBlocker blocker(MyEdit_Serial);
    MyEdit_Serial->clear();
    if (vStructure == 0 || fLettersShown()) return;
    const QString fixed = fFixedPart(QString());
    MyEdit_Serial->setText(fixed);
    if (!fCounterShown()) return;
    qlonglong start = 0;
    if (vKind == 2) {
        start = fNextCounter(QStringLiteral("s.RNObject = ?"), {vRnObject}, false) - 1;
        if (start == 0) {
            start = fNextCounter(
                QStringLiteral("s.RNSerialBarcode IN (SELECT RowId FROM Tbl_Clr_DefineSerialBarcode "
                               "WHERE Company = ? AND RNGroup = ?)"),
                {Session.CompanyCode, vGroup}, true);
        } else {
            MyEdit_Serial->setText(fixed +
                                   QString::number(start).rightJustified(qMax(0, vCounterLength), u'0'));
        }
    } else if (fixed.isEmpty()) {
        start =
            fNextCounter(QStringLiteral("s.RNSerialBarcode IN (SELECT RowId FROM Tbl_Clr_DefineSerialBarcode "
                                        "WHERE Company = ? AND RNGroup = ?)"),
                         {Session.CompanyCode, vGroup}, false);
    } else {
        start = fNextCounter(QStringLiteral("s.RNObject = ? AND s.SerialFix = ?"), {vRnObject, fixed}, false);
    }
    MyEdit_Start->setText(QString::number(start));
    if (start == 0) {
        MyEdit_Serial->clear();
        MyEdit_Count->setText(QString::number(vValue));
    }
}

QString TForm_Clr_DefineSerialObject::fFixedPart(const QString &letters) const
{
    return fSqlValue(
        QStringLiteral("SELECT Clr.Fun_GetSerialBarCodeObject(?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
        {Session.CompanyCode, vDateDoc, vIndexDoc, vRNCostCenter, vRNProject, vRnObject, vRNFormal, letters});
}

qlonglong TForm_Clr_DefineSerialObject::fNextCounter(const QString &term, const QVariantList &values,
                                                     bool scratch) const
{
    QString sql =
        QStringLiteral("SELECT coalesce(max(s.SerialCounter), 0) + 1 FROM (SELECT SerialCounter, "
                       "RNObject, SerialFix, RNSerialBarcode FROM Tbl_Clr_SerialObject WHERE Company = ?");
    QVariantList all{Session.CompanyCode};
    if (scratch) {
        sql += QStringLiteral(" UNION ALL SELECT SerialCounter, RNObject, SerialFix, RNSerialBarcode FROM "
                              "Tbl_Clr_TempSerialObject WHERE Company = ? AND UserID = ?");
        all << Session.CompanyCode << Session.UserCode;
    }
    return fSqlValue(sql + QStringLiteral(") s WHERE ") + term, all + values).toLongLong();
}

void TForm_Clr_DefineSerialObject::pSerialChanged()
{
    if (!fCounterShown() || vKind == 1) return;
    MyEdit_Start->setText(QString::number(
        fNextCounter(QStringLiteral("s.SerialFix = ?"), {MyEdit_Serial->text().trimmed()}, true)));
}

bool TForm_Clr_DefineSerialObject::fLettersShown() const
{
    return vStatusForm != 2 && vLettersLength >= 0;
}

bool TForm_Clr_DefineSerialObject::fCounterShown() const
{
    return vStatusForm != 2 && vCounterLength >= 0;
}

bool TForm_Clr_DefineSerialObject::fSelectionMode() const
{
    return vIndexDoc >= 1081 && vIndexDoc <= 1160;
}

void TForm_Clr_DefineSerialObject::showEvent(QShowEvent *event)
{
    const QString item = vNameObject + QStringLiteral(" (") + vCodeObject + QStringLiteral(") ");
    setWindowTitle((fSelectionMode() ? QStringLiteral("انتخاب سریــــــال کــــــالا     ")
                                     : QStringLiteral("  ثبت سریال کالا :   ")) +
                   item);
    // The row's serials of an item it no longer has go.
    fExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempSerialObject WHERE Company = ? AND UserID = ? AND "
                            "TagSystem = ? AND RefDRecNo = ? AND RNObject IS DISTINCT FROM ?"),
             {Session.CompanyCode, Session.UserCode, vTagSystem, vDrecno, vRnObject});
    AclSearchExecute();
    const bool entry =
        vStatusForm != 2 && vRecNoAdvert <= 0 && vTagSystem != 2 && vIndexDoc >= 1000 && vIndexDoc <= 1080;
    Panel_Entry->setEnabled(entry && vStructure != 0);
    Panel_Entry->setVisible(!fSelectionMode() && vStatusForm != 2);
    MyDBGrid_Serial->setColumnHidden(3, vStatusForm == 2);
    AclPost->setEnabled(vStatusForm != 2);
    QDialog::showEvent(event);
    if (Panel_Entry->isEnabled() && Panel_Entry->isVisible())
        (fLettersShown() ? MyEdit_Letters : MyEdit_Serial)->setFocus();
}

void TForm_Clr_DefineSerialObject::AclSearchExecute()
{
    if (vTagSystem == 1) {
        try {
            const int dRecNo = fSqlValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_TempExportation WHERE "
                                                        "AutoNumber = ?"),
                                         {vDrecno})
                                   .toInt();
            pExecSQL(QStringLiteral("SELECT Clr.SP_FetchSerial(?, ?, ?, ?, ?, ?, ?)"),
                     {vDrecno, dRecNo, vRnObject, vRNCellar, vIndexDoc, vRecNoAdvert, vStatusForm});
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    pOpenList();
}

void TForm_Clr_DefineSerialObject::pOpenList()
{
    const int row = ADO_Serial->recNo();
    ADO_Serial->close();
    ADO_Serial->setSql(SerialListSql, {Session.CompanyCode, Session.UserCode, vTagSystem, vDrecno});
    ADO_Serial->open();
    if (row > 1 && row <= ADO_Serial->recordCount()) ADO_Serial->setRecNo(row);
    Acldelete->setVisible(!fSelectionMode() && !ADO_Serial->isEmpty() && vStatusForm != 2);
}

int TForm_Clr_DefineSerialObject::fSerialCount() const
{
    return ADO_Serial->recordCount();
}

void TForm_Clr_DefineSerialObject::AclInsertGroupNumberExecute()
{
    if (!Panel_Entry->isEnabled() || vStructure == 0) return;
    const QString fixed = fFixedPart(fLettersShown() ? MyEdit_Letters->text() : QString());
    const QString insert = QStringLiteral(
        "INSERT INTO Tbl_Clr_TempSerialObject (Company, UserID, RowID, TagSystem, RNSerialBarcode, RNObject, "
        "RefDRecNo, SerialFix, SerialCounter, Selected) SELECT ?, ?, 0, ?, ?, ?, ?, ?, n, 1 FROM "
        "unnest(?::bigint[]) n");
    QList<qlonglong> counters;
    if (fCounterShown()) {
        // The input is checked before the row's earlier serials give way to the new range.
        if (MyEdit_Start->text().trimmed().isEmpty() || MyEdit_Count->text().trimmed().isEmpty()) {
            pMsgError(QStringLiteral("اطلاعات ورودی کامل نیست"));
            return;
        }
        const qlonglong start = MyEdit_Start->text().toLongLong();
        const qlonglong count = MyEdit_Count->text().toLongLong();
        if (count < 1) {
            pMsgError(QStringLiteral("محدوده وارد شده صحیح نمی باشد"));
            return;
        }
        if (CheckBox_Unused->isChecked()) {
            QSqlQuery q = fOpenQuery(
                QStringLiteral(
                    "SELECT n FROM generate_series(1, ?::bigint - 1) n WHERE NOT EXISTS (SELECT 1 FROM "
                    "Tbl_Clr_SerialObject s WHERE s.Company = ? AND s.TagSystem = 1 AND s.RNObject = ? "
                    "AND s.SerialFix = ? AND s.SerialCounter = n) ORDER BY n LIMIT ?"),
                {start, Session.CompanyCode, vRnObject, fixed, count});
            while (q.next())
                counters << q.value(0).toLongLong();
        }
        for (qlonglong n = start; counters.size() < count; ++n)
            counters << n;
        pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempSerialObject WHERE Company = ? AND UserID = ? AND "
                                "TagSystem = ? AND RefDRecNo = ?"),
                 {Session.CompanyCode, Session.UserCode, vTagSystem, vDrecno});
    } else {
        counters << 0;
    }
    QStringList texts;
    for (qlonglong n : counters)
        texts << QString::number(n);
    try {
        pExecSQL(insert, {Session.CompanyCode, Session.UserCode, vTagSystem, vStructure, vRnObject, vDrecno,
                          fixed, QStringLiteral("{%1}").arg(texts.join(u','))});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pOpenList();
    if (fLettersShown()) MyEdit_Letters->clear();
}

void TForm_Clr_DefineSerialObject::AclPostExecute()
{
    if (!AclPost->isEnabled()) return;
    // The complete serial's length is the structure's.
    if (!fSqlIsEmpty(
            QStringLiteral(
                "SELECT 1 FROM Tbl_Clr_TempSerialObject t WHERE t.Company = ? AND t.UserID = ? AND "
                "t.TagSystem = ? "
                "AND t.RefDRecNo = ? AND t.RNSerialBarcode IS NOT NULL AND length(t.SerialFix) + CASE WHEN "
                "t.SerialCounter = 0 THEN 0 ELSE greatest(coalesce((SELECT d.lenComponents FROM "
                "Tbl_Clr_DefineSerialBarcodeDetail d WHERE d.RefId = t.RNSerialBarcode AND d.IdComponents = "
                "12), 0), "
                "length(t.SerialCounter::text)) END <> (SELECT coalesce(sum(d.lenComponents), 0) FROM "
                "Tbl_Clr_DefineSerialBarcodeDetail d WHERE d.RefId = t.RNSerialBarcode)"),
            {Session.CompanyCode, Session.UserCode, vTagSystem, vDrecno})) {
        pMsgError(QStringLiteral("ساختار سریال رعایت نشده است."));
        return;
    }
    fExecSQL(QStringLiteral(
                 "DELETE FROM Tbl_Clr_TempSerialObject WHERE Company = ? AND UserID = ? AND TagSystem = ? "
                 "AND RefDRecNo = ? AND RNObject = ? AND Selected <> 1"),
             {Session.CompanyCode, Session.UserCode, vTagSystem, vDrecno, vRnObject});
    pOpenList();
    vAclPostOk = true;
    accept();
}

void TForm_Clr_DefineSerialObject::AcldeleteExecute()
{
    // With a counter a new range replaces the row's serials instead.
    if (fCounterShown() || ADO_Serial->isEmpty() || !Acldelete->isVisible()) return;
    fExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempSerialObject WHERE AutoNumber = ? AND UserID = ?"),
             {ADO_Serial->value(QStringLiteral("AutoNumber")), Session.UserCode});
    pOpenList();
}

void TForm_Clr_DefineSerialObject::pToggleSelected()
{
    if (vStatusForm == 2 || ADO_Serial->isEmpty()) return;
    fExecSQL(
        QStringLiteral("UPDATE Tbl_Clr_TempSerialObject SET Selected = 1 - Selected WHERE AutoNumber = ? "
                       "AND UserID = ?"),
        {ADO_Serial->value(QStringLiteral("AutoNumber")), Session.UserCode});
    pOpenList();
}

bool TForm_Clr_DefineSerialObject::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MyDBGrid_Serial && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        pToggleSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
