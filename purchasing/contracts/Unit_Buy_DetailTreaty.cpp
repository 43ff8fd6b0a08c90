#include "contracts/Unit_Buy_DetailTreaty.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

namespace {
const QString Goods = QStringLiteral("کالا");
const QString Services = QStringLiteral("خدمات");

bool fValidDate(const QString &text)
{
    static const QRegularExpression date(
        QStringLiteral("^[0-9]{4}/(0[1-9]|1[0-2])/(0[1-9]|[12][0-9]|3[01])$"));
    return date.match(text).hasMatch();
}

QString fCell(QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}
} // namespace

TForm_Buy_DetailTreaty::TForm_Buy_DetailTreaty(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Buy_DetailTreaty"));
    setWindowTitle(QStringLiteral("قرارداد"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3191);
    pSetRight(Verb::Edit, 3192);
    pSetRight(Verb::Delete, 3193);
    ADO_DetailTreaty = new DataSet(this);
    MyDBGrid_Treaty = nullptr;

    MyEdit_ViewTreatyNo = new QLabel(this);
    MyEdit_TreatyNo = vFields.bindText(new QLineEdit(this), QStringLiteral("DTreatyNo"));
    MyEdit_TreatyNo->setMaxLength(30);
    MyEdit_DocumentDate = vFields.bindText(new QLineEdit(this), QStringLiteral("DocumentDate"));
    MyEdit_StartDate = vFields.bindText(new QLineEdit(this), QStringLiteral("StartDate"));
    MyEdit_EndDate = vFields.bindText(new QLineEdit(this), QStringLiteral("EndDate"));
    for (QLineEdit *edit : {MyEdit_DocumentDate, MyEdit_StartDate, MyEdit_EndDate})
        edit->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_TotAmount = new QLineEdit(this);
    MyEdit_TotAmount->setReadOnly(true);
    CheckBox_IsActive =
        vFields.bindSwitch(new QCheckBox(QStringLiteral("فعال"), this), QStringLiteral("IsActive"), true);
    MyCombo_IndexKind = new QComboBox(this);
    MyCombo_IndexKind->addItem(QStringLiteral("افزاينده قرارداد"), 1);
    MyCombo_IndexKind->addItem(QStringLiteral("کاهنده قرارداد"), -1);
    MyCombo_IndexKind = vFields.bindLookup(MyCombo_IndexKind, QStringLiteral("IndexKind"), false);
    MyEdit_RecoupmentNo = vFields.bindText(new QLineEdit(this), QStringLiteral("RecoupmentNo"), {});
    MyEdit_RecoupmentDate = vFields.bindText(new QLineEdit(this), QStringLiteral("RecoupmentDate"), {});
    MyEdit_RecoupmentFile = vFields.bindText(new QLineEdit(this), QStringLiteral("RecoupmentFile"), {});
    MyEdit_RecoupmentPeyman = vFields.bindText(new QLineEdit(this), QStringLiteral("RecoupmentPeyman"), {});
    MyEdit_RecoupmentSerial = vFields.bindText(new QLineEdit(this), QStringLiteral("RecoupmentSerial"), {});

    MyDBGrid_Object = new QTableWidget(0, 5, this);
    MyDBGrid_Object->setHorizontalHeaderLabels({QStringLiteral("نوع محصول"), QStringLiteral("کد محصول"),
                                                QStringLiteral("عنوان محصول"), QStringLiteral("مقدار"),
                                                QStringLiteral("نرخ")});
    MyDBGrid_Object->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    MyDBGrid_Deductions = new QTableWidget(0, 3, this);
    MyDBGrid_Deductions->setHorizontalHeaderLabels(
        {QStringLiteral("عنوان کسورات"), QStringLiteral("درصد"), QStringLiteral("کدمعین")});
    MyDBGrid_Deductions->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(MyDBGrid_Object, &QTableWidget::itemChanged, this, [this] { pSumTotal(); });

    auto *details = new QWidget(this);
    auto *detailForm = new QFormLayout(details);
    detailForm->addRow(QStringLiteral("شماره قرارداد :"), MyEdit_TreatyNo);
    detailForm->addRow(QStringLiteral("تاريخ قرارداد :"), MyEdit_DocumentDate);
    detailForm->addRow(QStringLiteral("تاريخ شروع :"), MyEdit_StartDate);
    detailForm->addRow(QStringLiteral("تاريخ پايان :"), MyEdit_EndDate);
    detailForm->addRow(QStringLiteral("جمع مبلغ قرارداد:"), MyEdit_TotAmount);
    detailForm->addRow(QStringLiteral("الحاقيه"), MyCombo_IndexKind);
    detailForm->addRow(QString(), CheckBox_IsActive);
    auto *clearance = new QWidget(this);
    auto *clearanceForm = new QFormLayout(clearance);
    clearanceForm->addRow(QStringLiteral("شماره مفاصا :"), MyEdit_RecoupmentNo);
    clearanceForm->addRow(QStringLiteral("تاريخ مفاصا :"), MyEdit_RecoupmentDate);
    clearanceForm->addRow(QStringLiteral("شماره پرونده :"), MyEdit_RecoupmentFile);
    clearanceForm->addRow(QStringLiteral("شماره پیمان :"), MyEdit_RecoupmentPeyman);
    clearanceForm->addRow(QStringLiteral("سریال :"), MyEdit_RecoupmentSerial);
    auto *objects = new QWidget(this);
    auto *objectsLayout = new QVBoxLayout(objects);
    auto *objectBar = new QToolBar(objects);
    AclOInsert = fAddAction("AclOInsert", QStringLiteral("جديد"), [this] { pAddObjectRow(); });
    AclODel = fAddAction("AclODel", QStringLiteral("حذف"), [this] {
        MyDBGrid_Object->removeRow(MyDBGrid_Object->currentRow());
        pSumTotal();
    });
    objectBar->addActions({AclOInsert, AclODel});
    objectsLayout->addWidget(objectBar);
    objectsLayout->addWidget(MyDBGrid_Object);
    auto *deductions = new QWidget(this);
    auto *deductionsLayout = new QVBoxLayout(deductions);
    auto *deductionBar = new QToolBar(deductions);
    AclDInsert = fAddAction("AclDInsert", QStringLiteral("جديد"), [this] { pAddDeductionRow(); });
    AclDDel = fAddAction("AclDDel", QStringLiteral("حذف"),
                         [this] { MyDBGrid_Deductions->removeRow(MyDBGrid_Deductions->currentRow()); });
    deductionBar->addActions({AclDInsert, AclDDel});
    deductionsLayout->addWidget(deductionBar);
    deductionsLayout->addWidget(MyDBGrid_Deductions);
    auto *pages = new QTabWidget(this);
    pages->addTab(details, QStringLiteral("مشخصات قرارداد"));
    pages->addTab(clearance, QStringLiteral("مفاصا حساب بیمه"));
    pages->addTab(objects, QStringLiteral("ليست محصولات"));
    pages->addTab(deductions, QStringLiteral("کسورات قانونی"));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    ADO_DetailTreaty->setSql(
        QStringLiteral(
            "SELECT t.*, CASE WHEN t.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Active"
            " FROM Tbl_Buy_DetailTreaty t WHERE t.Company = ? AND t.RefTreaty = ? ORDER BY t.Priority"),
        {Session.CompanyCode, 0});
    ADO_DetailTreaty->open();
    MyDBGrid_Treaty = fListGrid(ADO_DetailTreaty,
                                {{QStringLiteral("DTreatyNo"), QStringLiteral("شماره قرارداد")},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ قرارداد")},
                                 {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع")},
                                 {QStringLiteral("EndDate"), QStringLiteral("تاريخ پايان")},
                                 {QStringLiteral("TotAmount"), QStringLiteral("جمع مبلغ قرارداد")},
                                 {QStringLiteral("Active"), QStringLiteral("وضعيت")}},
                                this);
    auto *upper = new QHBoxLayout;
    upper->addWidget(pages, 3);
    upper->addWidget(MyDBGrid_Treaty, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyEdit_ViewTreatyNo);
    layout->addLayout(upper, 1);
    addEditControls(vFields.fControls() + QList<QWidget *>{MyDBGrid_Object, MyDBGrid_Deductions});
    addBrowseControls({MyDBGrid_Treaty});
    setDataSet(ADO_DetailTreaty);
    AclSearchExecute();
    resize(1100, 620);
}

TForm_Buy_DetailTreaty::~TForm_Buy_DetailTreaty()
{
    setDataSet(nullptr);
}

void TForm_Buy_DetailTreaty::pSetTreaty(int recNo, const QString &treatyNo, const QString &caption)
{
    vRefTreaty = recNo;
    vTreatyNo = treatyNo;
    MyEdit_ViewTreatyNo->setText(QStringLiteral("شماره قرارداد : %1    %2").arg(treatyNo, caption));
    ADO_DetailTreaty->setSql(ADO_DetailTreaty->sql(), {Session.CompanyCode, recNo});
    pReadList();
    ADO_DetailTreaty->last();
    AclSearchExecute();
}

void TForm_Buy_DetailTreaty::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    pLoadRows(ADO_DetailTreaty->value(QStringLiteral("RecNo")).toInt());
}

void TForm_Buy_DetailTreaty::AclClearExecute()
{
    TFormBase::AclClearExecute();
    MyEdit_TreatyNo->setText(vTreatyNo);
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    MyCombo_IndexKind->setCurrentIndex(0);
    pLoadRows(0);
}

void TForm_Buy_DetailTreaty::pLoadRows(int detail)
{
    QSignalBlocker block(MyDBGrid_Object);
    MyDBGrid_Object->setRowCount(0);
    MyDBGrid_Deductions->setRowCount(0);
    if (detail > 0) {
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT o.DRecNo, o.KindOfService, CASE WHEN o.KindOfService = 1 THEN g.CodeObject"
                " ELSE s.ServiceCode END, CASE WHEN o.KindOfService = 1 THEN g.NameObject ELSE"
                " s.ServiceName END, trim_scale(o.Qty), trim_scale(o.Rate) FROM Tbl_Buy_ObjectTreaty o"
                " LEFT JOIN Tbl_Clr_DefineObject g ON g.Company = o.Company AND g.RecNo = o.RefObject"
                " LEFT JOIN Sal.Tbl_DefineService s ON s.Company = o.Company AND s.RecNo = o.RefObject"
                " WHERE o.Company = ? AND o.RefRecNo = ? ORDER BY o.Row"),
            {Session.CompanyCode, detail});
        while (q.next()) {
            const int row = MyDBGrid_Object->rowCount();
            MyDBGrid_Object->insertRow(row);
            auto *kind = new QTableWidgetItem(q.value(1).toInt() == 1 ? Goods : Services);
            kind->setData(Qt::UserRole, q.value(0));
            MyDBGrid_Object->setItem(row, 0, kind);
            for (int c = 2; c <= 5; ++c)
                MyDBGrid_Object->setItem(row, c - 1, new QTableWidgetItem(q.value(c).toString()));
        }
        QSqlQuery d =
            fOpenQuery(QStringLiteral("SELECT o.DRecNo, o.DeductionsTitle, trim_scale(o.Rate), m.CodeMoein"
                                      " FROM Tbl_Buy_DeductionsTreaty o LEFT JOIN Tbl_Acc_DefineMoein m"
                                      " ON m.Company = o.Company AND m.RecNo = o.RNMoein"
                                      " WHERE o.Company = ? AND o.RefRecNo = ? ORDER BY o.Row"),
                       {Session.CompanyCode, detail});
        while (d.next()) {
            const int row = MyDBGrid_Deductions->rowCount();
            MyDBGrid_Deductions->insertRow(row);
            auto *title = new QTableWidgetItem(d.value(1).toString());
            title->setData(Qt::UserRole, d.value(0));
            MyDBGrid_Deductions->setItem(row, 0, title);
            MyDBGrid_Deductions->setItem(row, 1, new QTableWidgetItem(d.value(2).toString()));
            MyDBGrid_Deductions->setItem(row, 2, new QTableWidgetItem(d.value(3).toString()));
        }
    }
    block.unblock();
    pSumTotal();
}

void TForm_Buy_DetailTreaty::pAddObjectRow()
{
    const int row = MyDBGrid_Object->rowCount();
    MyDBGrid_Object->insertRow(row);
    auto *kind = new QTableWidgetItem(Goods);
    kind->setData(Qt::UserRole, 0);
    MyDBGrid_Object->setItem(row, 0, kind);
    MyDBGrid_Object->setCurrentCell(row, 1);
}

void TForm_Buy_DetailTreaty::pAddDeductionRow()
{
    const int row = MyDBGrid_Deductions->rowCount();
    MyDBGrid_Deductions->insertRow(row);
    auto *title = new QTableWidgetItem;
    title->setData(Qt::UserRole, 0);
    MyDBGrid_Deductions->setItem(row, 0, title);
    MyDBGrid_Deductions->setCurrentCell(row, 0);
}

void TForm_Buy_DetailTreaty::pSumTotal()
{
    double total = 0;
    for (int row = 0; row < MyDBGrid_Object->rowCount(); ++row)
        total += fCell(MyDBGrid_Object, row, 3).toDouble() * fCell(MyDBGrid_Object, row, 4).toDouble();
    MyEdit_TotAmount->setText(total == 0 ? QString() : QLocale(QLocale::English).toString(total, 'f', 0));
}

void TForm_Buy_DetailTreaty::AclEditExecute()
{
    if (ADO_DetailTreaty->isEmpty()) return;
    if (!fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Buy_DetailTreaty WHERE Company = ? AND RefTreaty = ?"
                           " AND Priority > ?"),
            {Session.CompanyCode, vRefTreaty, ADO_DetailTreaty->value(QStringLiteral("Priority"))})) {
        if (fVerbDenied(Verb::Edit)) return;
        pMsgError(QStringLiteral("بعد از قرارداد انتخابی ، قرارداد دیگری تعریف شده است."));
        return;
    }
    TFormBase::AclEditExecute();
}

bool TForm_Buy_DetailTreaty::fErrorInsert()
{
    if (MyEdit_TreatyNo->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره قرارداد"));
        MyEdit_TreatyNo->setFocus();
        return true;
    }
    const QList<QPair<QLineEdit *, QString>> dates{{MyEdit_DocumentDate, QStringLiteral("تاریخ قرارداد")},
                                                   {MyEdit_StartDate, QStringLiteral("تاریخ شروع")},
                                                   {MyEdit_EndDate, QStringLiteral("تاریخ پایان")}};
    for (const auto &[edit, word] : dates)
        if (!fValidDate(edit->text())) {
            pMsgEnter(word);
            edit->setFocus();
            return true;
        }
    return false;
}

void TForm_Buy_DetailTreaty::pSave()
{
    QJsonObject detail{
        {QStringLiteral("RecNo"), vNew ? 0 : ADO_DetailTreaty->value(QStringLiteral("RecNo")).toInt()},
        {QStringLiteral("RefTreaty"), vRefTreaty}};
    for (const QString &column :
         {QStringLiteral("DTreatyNo"), QStringLiteral("DocumentDate"), QStringLiteral("StartDate"),
          QStringLiteral("EndDate"), QStringLiteral("RecoupmentNo"), QStringLiteral("RecoupmentDate"),
          QStringLiteral("RecoupmentFile"), QStringLiteral("RecoupmentPeyman"),
          QStringLiteral("RecoupmentSerial")})
        detail.insert(column, vFields.fValue(column).toString());
    detail.insert(QStringLiteral("IsActive"), CheckBox_IsActive->isChecked() ? 1 : 0);
    detail.insert(QStringLiteral("IndexKind"), MyCombo_IndexKind->currentData().toInt());
    QJsonArray items;
    for (int row = 0; row < MyDBGrid_Object->rowCount(); ++row) {
        const int kind = fCell(MyDBGrid_Object, row, 0) == Services ? 2 : 1;
        const QString code = fCell(MyDBGrid_Object, row, 1);
        // The item by its code, with its main unit: the quantity is entered in it.
        QSqlQuery q =
            fOpenQuery(kind == 1 ? QStringLiteral("SELECT RecNo, RNScruple FROM Tbl_Clr_DefineObject"
                                                  " WHERE Company = ? AND CodeObject = ?")
                                 : QStringLiteral("SELECT RecNo, RNScruple FROM Sal.Tbl_DefineService"
                                                  " WHERE Company = ? AND ServiceCode = ? AND Active = 1"),
                       {Session.CompanyCode, code});
        const bool found = q.next();
        const QString qty = fCell(MyDBGrid_Object, row, 3);
        items.append(
            QJsonObject{{QStringLiteral("DRecNo"), MyDBGrid_Object->item(row, 0)->data(Qt::UserRole).toInt()},
                        {QStringLiteral("KindOfService"), kind},
                        {QStringLiteral("RefObject"), found ? q.value(0).toInt() : 0},
                        {QStringLiteral("RefScruple"), found ? q.value(1).toInt() : 0},
                        {QStringLiteral("Qty"), qty},
                        {QStringLiteral("PriQty"), qty},
                        {QStringLiteral("Rate"), fCell(MyDBGrid_Object, row, 4)}});
    }
    QJsonArray deductions;
    for (int row = 0; row < MyDBGrid_Deductions->rowCount(); ++row) {
        const QString moein = fSqlValue(
            QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ?"),
            {Session.CompanyCode, fCell(MyDBGrid_Deductions, row, 2)});
        deductions.append(QJsonObject{
            {QStringLiteral("DRecNo"), MyDBGrid_Deductions->item(row, 0)->data(Qt::UserRole).toInt()},
            {QStringLiteral("DeductionsTitle"), fCell(MyDBGrid_Deductions, row, 0)},
            {QStringLiteral("Rate"), fCell(MyDBGrid_Deductions, row, 1)},
            {QStringLiteral("RNMoein"), moein.toInt()}});
    }
    QSqlQuery saved =
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Buy_SaveTreaty(?::jsonb, ?::jsonb, ?::jsonb)"),
                   {QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact)),
                    QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact)),
                    QString::fromUtf8(QJsonDocument(deductions).toJson(QJsonDocument::Compact))});
    vSavedRecNo = saved.next() ? saved.value(0).toInt() : 0;
}

QVariantList TForm_Buy_DetailTreaty::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Buy_DetailTreaty::pDelete()
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Buy_DeleteTreatyDetail(?)"),
             {ADO_DetailTreaty->value(QStringLiteral("RecNo"))});
}
