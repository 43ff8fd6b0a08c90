#include "changes/Unit_Ass_ModifyDocument.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_Controls.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>

namespace {
QString fCaption(int kind)
{
    switch (kind) {
    case 3540:
        return QStringLiteral("تغيير پلاک دارايي ها");
    case 3541:
        return QStringLiteral("تعديل نرخ و روش دارايي ها");
    default:
        return QStringLiteral("نقل و انتقال داخلي");
    }
}

QString fKindColumn(int kind)
{
    switch (kind) {
    case 3540:
        return QStringLiteral("پلاک جديد");
    case 3541:
        return QStringLiteral("نرخ و روش قبلي");
    default:
        return QStringLiteral("تحويل گيرنده");
    }
}

QTableWidgetItem *fCell(const QString &text, bool editable = false)
{
    auto *item = new QTableWidgetItem(text);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// A name box with its picker button beside it.
QWidget *fPicked(QLineEdit *box, QPushButton *button, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(box);
    l->addWidget(button);
    return w;
}
} // namespace

TForm_Ass_ModifyDocument::TForm_Ass_ModifyDocument(int kind, QWidget *parent)
    : QDialog(parent), vIndexDocument(kind)
{
    setWindowTitle(fCaption(kind));
    setObjectName(kind == 3540   ? QStringLiteral("Form_Ass_ModifyPlaque")
                  : kind == 3541 ? QStringLiteral("Form_Ass_ModifyGroup")
                                 : QStringLiteral("Form_Ass_ModifyPlace"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    BitBtn_New = fNamedButton("BitBtn_New", QStringLiteral("جديد"), this);
    BitBtn_Edit = fNamedButton("BitBtn_Edit", QStringLiteral("ويرايش"), this);
    BitBtn_Ok = fNamedButton("BitBtn_Ok", QStringLiteral("ذخيره"), this);
    BitBtn_Undo = fNamedButton("BitBtn_Undo", QStringLiteral("انصراف"), this);
    BitBtn_Delete = fNamedButton("BitBtn_Delete", QStringLiteral("حذف"), this);
    BitBtn_Insert = fNamedButton("BitBtn_Insert", QStringLiteral("افزودن دارایی"), this);
    BitBtn_Del = fNamedButton("BitBtn_Del", QStringLiteral("حذف رديف"), this);
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    for (QPushButton *b :
         {BitBtn_New, BitBtn_Edit, BitBtn_Ok, BitBtn_Undo, BitBtn_Delete, BitBtn_Insert, BitBtn_Del, exit})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);
    PageControl = new QTabWidget(this);
    layout->addWidget(PageControl);

    auto *document = new QWidget(PageControl);
    auto *docLayout = new QVBoxLayout(document);
    auto *header = new QGroupBox(document);
    auto *headerRow = new QHBoxLayout(header);
    auto *form = new QFormLayout;
    headerRow->addLayout(form, 1);
    MyEdit_DocumentNo = new TMyEdit(header);
    MyEdit_DocumentNo->setObjectName(QStringLiteral("MyEdit_DocumentNo"));
    MyEdit_DocumentNo->setMaximumWidth(120);
    MyEdit_DocumentDate = fAssDateEdit(header);
    MyEdit_DocumentDate->setObjectName(QStringLiteral("MyEdit_DocumentDate"));
    MyEdit_OperativeDate = fAssDateEdit(header);
    MyEdit_OperativeDate->setObjectName(QStringLiteral("MyEdit_OperativeDate"));
    MyEdit_FullDes = new TMyEdit(header);
    MyEdit_FullDes->setMaxLength(300);
    form->addRow(QStringLiteral("شـمـاره رسـيــد"), MyEdit_DocumentNo);
    form->addRow(QStringLiteral("تـــاريـــخ رسـيـد"), MyEdit_DocumentDate);
    if (kind != 3541)
        form->addRow(QStringLiteral("تــاريــخ مــوثــــر"), MyEdit_OperativeDate);
    else
        MyEdit_OperativeDate->hide();
    const auto picker = [this](const char *name) {
        auto *b = fNamedButton(name, QStringLiteral("..."), this);
        b->setFixedWidth(44);
        return b;
    };
    if (kind == 3541) {
        auto *note = new QLabel(QStringLiteral("تغییرات ثبت شده در آغاز سال مالی اعمال خواهد شد!"), header);
        note->setStyleSheet(QStringLiteral("color: red"));
        form->addRow(note);
        MyEdit_NameGroup = fAssShown(header);
        QPushButton *pick = picker("BitBtn_Group");
        Label_Style = new QLabel(QStringLiteral("نرخ و روش"), header);
        auto *row = new QHBoxLayout;
        row->addWidget(fPicked(MyEdit_NameGroup, pick, header));
        row->addWidget(Label_Style);
        form->addRow(QStringLiteral("گروه دارايي جديد"), row);
        connect(pick, &QPushButton::clicked, this, [this] {
            QVariant group;
            QString name;
            if (!fAssPickGroup(this, group, name)) return;
            vNRNGroup = group;
            MyEdit_NameGroup->setText(name);
            Label_Style->setText(
                fSqlValue(QStringLiteral("SELECT CASE r.StyleDep WHEN 1 THEN 'مستقیم ' || r.Value || ' سال' "
                                         "WHEN 2 THEN 'نزولی ' || r.Value || ' %' ELSE 'بدون روش' END FROM "
                                         "Tbl_Ass_SpeciesAsset s JOIN Tbl_Ass_DefineDepreciation r ON "
                                         "r.Company = s.Company AND r.RecNo = s.RNDep WHERE s.Company = ? "
                                         "AND s.RecNo = ?"),
                          {Session.CompanyCode, group.toInt()}));
        });
    }
    if (kind == 3542) {
        MyEdit_NamePlace = fAssShown(header);
        MyEdit_NNamePlace = fAssShown(header);
        MyEdit_NNameCostCenter = fAssShown(header);
        MyEdit_NNameResponsible = fAssShown(header);
        MyEdit_NNameProject = fAssShown(header);
        QPushButton *source = picker("BitBtn_Place"), *targetPick = picker("BitBtn_NPlace"),
                    *custodian = picker("BitBtn_NResponsible"), *project = picker("BitBtn_NProject");
        form->addRow(QStringLiteral("مـحـل اسـتـقـرار"), fPicked(MyEdit_NamePlace, source, header));
        // The destination beside the source, so that the rows keep their height.
        auto *target = new QGroupBox(QStringLiteral("محل استقرار مقصد اموال"), header);
        auto *targetForm = new QFormLayout(target);
        targetForm->addRow(QStringLiteral("محل استقرار :"), fPicked(MyEdit_NNamePlace, targetPick, target));
        targetForm->addRow(QStringLiteral("مرکز هزينه :"), MyEdit_NNameCostCenter);
        targetForm->addRow(QStringLiteral("جمعدار :"), fPicked(MyEdit_NNameResponsible, custodian, target));
        targetForm->addRow(QStringLiteral("عنوان فعالیت:"), fPicked(MyEdit_NNameProject, project, target));
        headerRow->addWidget(target, 1);
        connect(source, &QPushButton::clicked, this, [this] {
            // The source is fixed while the rows hold assets.
            if (Grid_Rows->rowCount() > 0) return;
            QVariant place, cc, ccGroup;
            QString name, ccName;
            if (!fAssPickPlace(this, place, name, cc, ccName, ccGroup)) return;
            vRNPlace = place;
            MyEdit_NamePlace->setText(name);
        });
        connect(targetPick, &QPushButton::clicked, this, [this] {
            QVariant place, cc, ccGroup;
            QString name, ccName;
            if (!fAssPickPlace(this, place, name, cc, ccName, ccGroup)) return;
            vNRNPlace = place;
            MyEdit_NNamePlace->setText(name);
            MyEdit_NNameCostCenter->setText(ccName);
            vNRNResponsible = QVariant();
            MyEdit_NNameResponsible->clear();
        });
        connect(custodian, &QPushButton::clicked, this, [this] {
            QVariant recNo, stateFormal, group;
            fAssPickFormal(
                this, QStringLiteral("لیست اشخاص"),
                QStringLiteral(" AND RecNo IN (SELECT r.RNFormal FROM Tbl_Ass_ResponsibleAsset r JOIN "
                               "Tbl_Ass_PlaceCostCenter pc ON pc.Company = r.Company AND pc.RecNo = "
                               "r.RNPlaceCost WHERE r.Company = ? AND pc.RNPlcAss = ?)"),
                {Session.CompanyCode, vNRNPlace.toInt()}, recNo, stateFormal, group, MyEdit_NNameResponsible);
            if (recNo.isValid()) vNRNResponsible = recNo;
        });
        connect(project, &QPushButton::clicked, this, [this] {
            QVariant recNo, stateFormal, group;
            fAssPickFormal(this, QStringLiteral("لیست تفضیلی ها"),
                           QStringLiteral(" AND Active=1 And StateFormal =5"), {}, recNo, stateFormal, group,
                           MyEdit_NNameProject);
            if (recNo.isValid()) vNRNProject = recNo;
        });
    }
    form->addRow(QStringLiteral("تـوضـيـحــــــــات"), MyEdit_FullDes);
    docLayout->addWidget(header);
    Grid_Rows = new QTableWidget(0, 7, document);
    Grid_Rows->setObjectName(QStringLiteral("Grid_Rows"));
    Grid_Rows->setHorizontalHeaderLabels({QStringLiteral("شماره پلاک"), QStringLiteral("پلاک فرعي"),
                                          QStringLiteral("عنوان دارايي"), QStringLiteral("مرکز مسئوليت"),
                                          QStringLiteral("فعالیت"), fKindColumn(kind),
                                          QStringLiteral("توضيحات")});
    Grid_Rows->horizontalHeader()->setStretchLastSection(true);
    Grid_Rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    docLayout->addWidget(Grid_Rows, 1);
    PageControl->addTab(document, QStringLiteral("صدور سند"));

    ADO_List = new DataSet(this);
    MyDBGrid_List = fListGrid(ADO_List,
                              {{QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
                               {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                               {QStringLiteral("OperativeDate"), QStringLiteral("تاريخ موثر")},
                               {QStringLiteral("Issuant"), QStringLiteral("صادره کننده")},
                               {QStringLiteral("Status"), QStringLiteral("وضعيت")},
                               {QStringLiteral("FullDes"), QStringLiteral("توضيحات")}},
                              PageControl);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    PageControl->addTab(MyDBGrid_List, QStringLiteral("ليست اسناد"));
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
        if (vEditing || ADO_List->isEmpty()) return;
        pShowDocument(ADO_List->value(QStringLiteral("RecNo")).toInt());
        PageControl->setCurrentIndex(0);
    });

    // A recipient is chosen from the persons, a new plaque typed only where plaques are typed.
    connect(Grid_Rows, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (!vEditing || column != KindColumn || vIndexDocument != 3542) return;
        QVariant recNo, stateFormal, group;
        QLineEdit name;
        if (fAssPickFormal(this, QStringLiteral("لیست اشخاص"), QStringLiteral(" And StateFormal=2"), {},
                           recNo, stateFormal, group, &name))
            pSetRecipient(row, recNo, name.text());
    });
    connect(BitBtn_New, &QPushButton::clicked, this, [this] { AclNewExecute(); });
    connect(BitBtn_Edit, &QPushButton::clicked, this, [this] { AclEditExecute(); });
    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { AclOkExecute(); });
    connect(BitBtn_Undo, &QPushButton::clicked, this, [this] { AclUndoExecute(); });
    connect(BitBtn_Delete, &QPushButton::clicked, this, [this] { AclDeleteExecute(); });
    connect(BitBtn_Insert, &QPushButton::clicked, this, [this] { AclInsertExecute(); });
    connect(BitBtn_Del, &QPushButton::clicked, this, [this] {
        if (vEditing && Grid_Rows->currentRow() >= 0) Grid_Rows->removeRow(Grid_Rows->currentRow());
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    const auto key = [this](QKeySequence sequence, QPushButton *button) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, button, [button] {
            if (button->isEnabled()) button->click();
        });
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_Insert), BitBtn_New);
    key(QKeySequence(Qt::Key_F3), BitBtn_Edit);
    key(QKeySequence(Qt::Key_F2), BitBtn_Ok);
    key(QKeySequence(Qt::CTRL | Qt::Key_Z), BitBtn_Undo);
    key(QKeySequence(Qt::CTRL | Qt::Key_Delete), BitBtn_Delete);
    key(QKeySequence(Qt::Key_F7), BitBtn_Insert);
    pReadList();
    pClear();
    pLock(true);
    resize(1100, 640);
}

int TForm_Ass_ModifyDocument::fNewRight(int offset) const
{
    return (vIndexDocument == 3540 ? 3566 : vIndexDocument == 3541 ? 3574 : 3570) + offset;
}

void TForm_Ass_ModifyDocument::pReadList()
{
    ADO_List->setSql(
        QStringLiteral("SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.OperativeDate, u.UserName AS "
                       "Issuant, CASE WHEN h.AdvertNo > 0 THEN 'حسابداری' ELSE 'تایید' END AS Status, "
                       "h.FullDes FROM Tbl_Ass_HeadModify h LEFT JOIN Tbl_Main_DefineUser u ON "
                       "u.Company = h.Company AND u.UserID = h.IssuantID WHERE h.Company = ? AND "
                       "h.FiscalYear = ? AND h.IndexDocument = ? ORDER BY h.DocumentDate, h.DayNo"),
        {Session.CompanyCode, Session.FiscalYearStart, vIndexDocument});
    pReOpenDataSet(*ADO_List, QString());
}

void TForm_Ass_ModifyDocument::pLock(bool browse)
{
    vEditing = !browse;
    BitBtn_New->setEnabled(browse);
    BitBtn_Edit->setEnabled(browse && vRecNo > 0);
    BitBtn_Delete->setEnabled(browse && vRecNo > 0);
    BitBtn_Ok->setEnabled(!browse);
    BitBtn_Undo->setEnabled(!browse);
    BitBtn_Insert->setEnabled(!browse);
    BitBtn_Del->setEnabled(!browse);
    for (TMyEdit *e : {MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_OperativeDate, MyEdit_FullDes})
        e->setReadOnly(browse);
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == QLatin1String("...")) b->setEnabled(!browse);
    // Only the description, and a typed new plaque, are written in the rows.
    const bool typed = vIndexDocument == 3540 && Session.AssStylePlaque == 1;
    for (int r = 0; r < Grid_Rows->rowCount(); ++r)
        for (int c : {KindColumn, 6})
            if (QTableWidgetItem *item = Grid_Rows->item(r, c)) {
                const bool editable = !browse && (c == 6 || typed);
                item->setFlags(editable ? item->flags() | Qt::ItemIsEditable
                                        : item->flags() & ~Qt::ItemIsEditable);
            }
}

void TForm_Ass_ModifyDocument::pClear()
{
    vRecNo = 0;
    MyEdit_DocumentNo->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    MyEdit_OperativeDate->setText(Session.TodaySolar);
    MyEdit_FullDes->clear();
    vNRNGroup = vRNPlace = vNRNPlace = vNRNResponsible = vNRNProject = QVariant();
    for (QLineEdit *e : {MyEdit_NameGroup, MyEdit_NamePlace, MyEdit_NNamePlace, MyEdit_NNameCostCenter,
                         MyEdit_NNameResponsible, MyEdit_NNameProject})
        if (e) e->clear();
    if (Label_Style) Label_Style->setText(QStringLiteral("نرخ و روش"));
    Grid_Rows->setRowCount(0);
}

void TForm_Ass_ModifyDocument::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), fNewRight(0), 0, vIndexDocument != 3541)) return;
    pClear();
    PageControl->setCurrentIndex(0);
    pLock(false);
    MyEdit_DocumentDate->setFocus();
}

void TForm_Ass_ModifyDocument::AclEditExecute()
{
    if (vRecNo <= 0 || fAccessDenied(QStringLiteral("ويرايش"), fNewRight(1), 0, vIndexDocument != 3541))
        return;
    const QString held =
        fSqlValue(QStringLiteral("SELECT dbo.Fun_Ass_ChangeHeld(?, ?)"), {Session.CompanyCode, vRecNo});
    if (!held.isEmpty()) {
        pMsgError(held);
        return;
    }
    PageControl->setCurrentIndex(0);
    pLock(false);
}

void TForm_Ass_ModifyDocument::AclUndoExecute()
{
    if (vRecNo > 0)
        pShowDocument(vRecNo);
    else {
        pClear();
        pLock(true);
    }
}

bool TForm_Ass_ModifyDocument::AclOkExecute()
{
    if (!vEditing) return false;
    QJsonArray rows;
    for (int r = 0; r < Grid_Rows->rowCount(); ++r) {
        QJsonObject row{{QStringLiteral("RNAsset"), Grid_Rows->item(r, 0)->data(Qt::UserRole).toInt()},
                        {QStringLiteral("Des"), Grid_Rows->item(r, 6)->text()}};
        if (vIndexDocument == 3540)
            row.insert(QStringLiteral("NNoPlaque"), Grid_Rows->item(r, KindColumn)->text());
        if (vIndexDocument == 3542)
            row.insert(QStringLiteral("RNFormal"),
                       Grid_Rows->item(r, KindColumn)->data(Qt::UserRole).toInt());
        rows.append(row);
    }
    const auto key = [](const QVariant &v) { return v.isValid() ? QJsonValue(v.toInt()) : QJsonValue(); };
    const QJsonObject doc{{QStringLiteral("RecNo"), vRecNo},
                          {QStringLiteral("IndexDocument"), vIndexDocument},
                          {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                          {QStringLiteral("DocumentNo"), MyEdit_DocumentNo->text().trimmed().toInt()},
                          {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text().trimmed()},
                          {QStringLiteral("OperativeDate"), MyEdit_OperativeDate->text().trimmed()},
                          {QStringLiteral("FullDes"), MyEdit_FullDes->text()},
                          {QStringLiteral("NRNGroup"), key(vNRNGroup)},
                          {QStringLiteral("RNPlace"), key(vRNPlace)},
                          {QStringLiteral("NRNPlace"), key(vNRNPlace)},
                          {QStringLiteral("NRNProject"), key(vNRNProject)},
                          {QStringLiteral("NRNResponsible"), key(vNRNResponsible)},
                          {QStringLiteral("Rows"), rows}};
    int saved = 0;
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM dbo.SP_Ass_SaveChange(?::jsonb)"),
                                 {QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact))});
        if (q.next()) saved = q.value(0).toInt();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    pReadList();
    pShowDocument(saved);
    pBalloonStatus(1);
    return true;
}

void TForm_Ass_ModifyDocument::AclDeleteExecute()
{
    if (vRecNo <= 0 || fAccessDenied(QStringLiteral("حذف"), fNewRight(2), 0, vIndexDocument != 3541)) return;
    if (fMsgYesNo(QStringLiteral("آيا اطلاعات حذف شود؟")) != mrYes) return;
    try {
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(?)"), {vRecNo});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pReadList();
    pClear();
    pLock(true);
    pBalloonStatus(8);
}

void TForm_Ass_ModifyDocument::AclInsertExecute()
{
    if (!vEditing) return;
    TForm_MultiList list(this);
    list.ColumnClear();
    for (const auto &[field, caption] :
         {std::pair{"NoPlaque", "شماره پلاک"}, std::pair{"NoSecPlaque", "پلاک فرعی"},
          std::pair{"NameAsset", "عنوان دارایی"}, std::pair{"NameGroup", "گروه دارایی"}})
        list.ColumnAdd(QString::fromUtf8(field), QString::fromUtf8(caption), QStringLiteral("150"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("150"));
    // The assets in service at their current state; a rate change leaves out those of its group, a
    // transfer those not at its source. The server checks again at the save.
    list.FormInit(
        QStringLiteral("SELECT d.DRecNo AS RecNo, m.NoPlaque, m.NoSecPlaque, d.NameAsset, g.Name AS "
                       "NameGroup FROM Tbl_Ass_DetailAsset d JOIN LATERAL (SELECT * FROM "
                       "Tbl_Ass_AssetModify x WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo AND "
                       "x.RefModify IS DISTINCT FROM ? ORDER BY x.Ranking DESC LIMIT 1) m ON true LEFT "
                       "JOIN Tbl_Ass_SpeciesAsset g ON g.Company = m.Company AND g.RecNo = m.RNGroup "
                       "CROSS JOIN LATERAL dbo.Fun_Ass_Pos(d.Company, d.DRecNo, 0) p WHERE d.Company = ? "
                       "AND p.Kind BETWEEN 3500 AND 3506 AND (? = 0 OR m.RNGroup IS DISTINCT FROM ?) AND "
                       "(? = 0 OR m.RNPlace = ?) ORDER BY m.NoPlaque"),
        QStringLiteral("لیست دارایی ها"), QString(),
        {vRecNo, Session.CompanyCode, vNRNGroup.toInt(), vNRNGroup.toInt(), vRNPlace.toInt(),
         vRNPlace.toInt()},
        true, 0, 0, false, true);
    list.ConfigForm(700);
    fShowFormModal(list);
    QList<int> assets;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        assets << list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    }
    pAddAssets(assets);
}

void TForm_Ass_ModifyDocument::pAddAssets(const QList<int> &assets)
{
    for (int asset : assets) {
        bool present = false;
        for (int r = 0; r < Grid_Rows->rowCount(); ++r)
            present = present || Grid_Rows->item(r, 0)->data(Qt::UserRole).toInt() == asset;
        if (present) continue;
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT m.NoPlaque, m.NoSecPlaque, d.NameAsset, cc.NameCostCenter, pr.NameProject, "
                "dbo.Fun_Ass_NameGroup(d.Company, m.RecNo, 2) FROM Tbl_Ass_DetailAsset d JOIN LATERAL "
                "(SELECT * FROM Tbl_Ass_AssetModify x WHERE x.Company = d.Company AND x.RefRecNo = "
                "d.DRecNo AND x.RefModify IS DISTINCT FROM ? ORDER BY x.Ranking DESC LIMIT 1) m ON true "
                "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = m.Company AND cc.RecNo = "
                "m.RNCostCenter LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = m.Company AND "
                "pr.RecNo = m.RNProject WHERE d.Company = ? AND d.DRecNo = ?"),
            {vRecNo, Session.CompanyCode, asset});
        if (!q.next()) continue;
        const int r = Grid_Rows->rowCount();
        Grid_Rows->insertRow(r);
        Grid_Rows->setItem(r, 0, fCell(q.value(0).toString()));
        Grid_Rows->item(r, 0)->setData(Qt::UserRole, asset);
        for (int c = 1; c < 5; ++c)
            Grid_Rows->setItem(r, c, fCell(q.value(c).toString()));
        Grid_Rows->setItem(r, KindColumn, fCell(vIndexDocument == 3541 ? q.value(5).toString() : QString()));
        Grid_Rows->setItem(r, 6, fCell(QString()));
    }
    pLock(!vEditing);
}

void TForm_Ass_ModifyDocument::pSetRecipient(int row, const QVariant &recNo, const QString &name)
{
    if (QTableWidgetItem *item = Grid_Rows->item(row, KindColumn)) {
        item->setText(name);
        item->setData(Qt::UserRole, recNo);
    }
}

void TForm_Ass_ModifyDocument::pSetNewPlaque(int row, const QString &plaque)
{
    if (QTableWidgetItem *item = Grid_Rows->item(row, KindColumn)) item->setText(plaque);
}

void TForm_Ass_ModifyDocument::pShowDocument(int recNo)
{
    pClear();
    QSqlQuery h = fOpenQuery(
        QStringLiteral(
            "SELECT h.DocumentNo, h.DocumentDate, h.OperativeDate, h.FullDes, h.NRNGroup, g.Name, "
            "h.RNPlace, p.Name, h.NRNPlace, np.Name, cc.NameCostCenter, h.NRNResponsible, r.NameFormal, "
            "h.NRNProject, pr.NameProject, dbo.Fun_Ass_NameGroup(h.Company, (SELECT x.NRNAsset FROM "
            "Tbl_Ass_DetailModify x WHERE x.Company = h.Company AND x.RefRecNo = h.RecNo ORDER BY x.RecNo "
            "LIMIT 1), 2) FROM Tbl_Ass_HeadModify h LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = "
            "h.Company AND g.RecNo = h.NRNGroup LEFT JOIN Tbl_Ass_PlaceAsset p ON p.Company = h.Company "
            "AND p.RecNo = h.RNPlace LEFT JOIN Tbl_Ass_PlaceAsset np ON np.Company = h.Company AND "
            "np.RecNo = h.NRNPlace LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND "
            "cc.RecNo = h.NRNCostCenter LEFT JOIN View_Acc_ListFormal r ON r.Company = h.Company AND "
            "r.RecNo = h.NRNResponsible AND r.StateFormal NOT IN (4, 5) LEFT JOIN Tbl_Acc_DefineProject "
            "pr ON pr.Company = h.Company AND pr.RecNo = h.NRNProject WHERE h.Company = ? AND h.RecNo = ?"),
        {Session.CompanyCode, recNo});
    if (!h.next()) {
        pLock(true);
        return;
    }
    vRecNo = recNo;
    MyEdit_DocumentNo->setText(h.value(0).toString());
    MyEdit_DocumentDate->setText(h.value(1).toString());
    MyEdit_OperativeDate->setText(h.value(2).toString());
    MyEdit_FullDes->setText(h.value(3).toString());
    const auto valid = [](const QVariant &v) { return v.isNull() ? QVariant() : v; };
    vNRNGroup = valid(h.value(4));
    if (MyEdit_NameGroup) {
        MyEdit_NameGroup->setText(h.value(5).toString());
        Label_Style->setText(h.value(15).toString());
    }
    vRNPlace = valid(h.value(6));
    vNRNPlace = valid(h.value(8));
    vNRNResponsible = valid(h.value(11));
    vNRNProject = valid(h.value(13));
    if (MyEdit_NamePlace) {
        MyEdit_NamePlace->setText(h.value(7).toString());
        MyEdit_NNamePlace->setText(h.value(9).toString());
        MyEdit_NNameCostCenter->setText(h.value(10).toString());
        MyEdit_NNameResponsible->setText(h.value(12).toString());
        MyEdit_NNameProject->setText(h.value(14).toString());
    }
    // Each row with the state it started from and the state the document made.
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT x.RNAsset, b.NoPlaque, n.NoSecPlaque, d.NameAsset, cc.NameCostCenter, pr.NameProject, "
            "dbo.Fun_Ass_NameGroup(x.Company, b.RecNo, 2), n.NoPlaque, n.RNGranteePersona, gr.NameFormal, "
            "x.Des FROM Tbl_Ass_DetailModify x JOIN Tbl_Ass_AssetModify n ON n.Company = x.Company AND "
            "n.RecNo = x.NRNAsset JOIN Tbl_Ass_DetailAsset d ON d.Company = x.Company AND d.DRecNo = "
            "x.RNAsset LEFT JOIN LATERAL (SELECT * FROM Tbl_Ass_AssetModify m WHERE m.Company = "
            "n.Company AND m.RefRecNo = n.RefRecNo AND m.Ranking < n.Ranking ORDER BY m.Ranking DESC "
            "LIMIT 1) b ON true LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = n.Company AND "
            "cc.RecNo = n.RNCostCenter LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = n.Company AND "
            "pr.RecNo = n.RNProject LEFT JOIN View_Acc_ListFormal gr ON gr.Company = n.Company AND "
            "gr.RecNo = n.RNGranteePersona AND gr.StateFormal NOT IN (4, 5) WHERE x.Company = ? AND "
            "x.RefRecNo = ? ORDER BY x.RecNo"),
        {Session.CompanyCode, recNo});
    while (q.next()) {
        const int r = Grid_Rows->rowCount();
        Grid_Rows->insertRow(r);
        Grid_Rows->setItem(r, 0, fCell(q.value(1).toString()));
        Grid_Rows->item(r, 0)->setData(Qt::UserRole, q.value(0).toInt());
        for (int c = 1; c < 5; ++c)
            Grid_Rows->setItem(r, c, fCell(q.value(c + 1).toString()));
        QTableWidgetItem *own = fCell(vIndexDocument == 3541   ? q.value(6).toString()
                                      : vIndexDocument == 3540 ? q.value(7).toString()
                                                               : q.value(9).toString());
        if (vIndexDocument == 3542) own->setData(Qt::UserRole, q.value(8).toInt());
        Grid_Rows->setItem(r, KindColumn, own);
        Grid_Rows->setItem(r, 6, fCell(q.value(10).toString()));
    }
    pLock(true);
}

namespace {
template <int Kind> class TForm_Ass_ModifyKind : public TForm_Ass_ModifyDocument
{
public:
    explicit TForm_Ass_ModifyKind(QWidget *parent = nullptr) : TForm_Ass_ModifyDocument(Kind, parent) {}
};
} // namespace

void pRegisterAssModifyForms()
{
    Registry::pRegisterFormClass<TForm_Ass_ModifyKind<3540>>("TForm_Ass_ModifyPlaque");
    Registry::pRegisterFormClass<TForm_Ass_ModifyKind<3541>>("TForm_Ass_ModifyGroup");
    Registry::pRegisterFormClass<TForm_Ass_ModifyKind<3542>>("TForm_Ass_ModifyPlace");
}
