#include "changes/Unit_Ass_ModifyDocument.h"

#include "changes/Unit_Ass_ModifyDocumentData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_Controls.h"
#include "register/Unit_Ass_PlaceAssetData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {
QString fCaption(AssChangeKind kind)
{
    switch (kind) {
    case AssChangeKind::Plaque:
        return QStringLiteral("تغيير پلاک دارايي ها");
    case AssChangeKind::Group:
        return QStringLiteral("تعديل نرخ و روش دارايي ها");
    default:
        return QStringLiteral("نقل و انتقال داخلي");
    }
}

QString fKindColumn(AssChangeKind kind)
{
    switch (kind) {
    case AssChangeKind::Plaque:
        return QStringLiteral("پلاک جديد");
    case AssChangeKind::Group:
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
    : QDialog(parent), vIndexDocument(static_cast<AssChangeKind>(kind))
{
    setWindowTitle(fCaption(vIndexDocument));
    setObjectName(vIndexDocument == AssChangeKind::Plaque  ? QStringLiteral("Form_Ass_ModifyPlaque")
                  : vIndexDocument == AssChangeKind::Group ? QStringLiteral("Form_Ass_ModifyGroup")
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
    if (vIndexDocument == AssChangeKind::Place) {
        // A transfer's rows go to a workbook as they stand.
        BitBtn_ExportTo = fNamedButton("BitBtn_ExportTo", QStringLiteral("خروجی اکسل"), this);
        bar->insertWidget(bar->count() - 1, BitBtn_ExportTo);
        connect(BitBtn_ExportTo, &QPushButton::clicked, this, [this] {
            const QString title = QStringLiteral("لیست ") + windowTitle();
            pExportModel(this, Grid_Rows->model(), title, title);
        });
        // The document shown prints with its rows, the header on each.
        ADO_Print = new DataSet(this);
        for (QAction *print : fListPrintActions(
                 this,
                 [this](ListPrint kind) {
                     if (vRecNo <= 0) return ListPrintChoice{kind, QString(), nullptr, nullptr};
                     pOpenAssTransferPrint(*ADO_Print, vRecNo, windowTitle());
                     return ListPrintChoice{kind, QStringLiteral("Rep_Ass_ModifyGroup"), ADO_Print, nullptr};
                 },
                 nullptr)) {
            auto *button = new QToolButton(this);
            button->setDefaultAction(print);
            bar->insertWidget(bar->count() - 1, button);
        }
    }
    bar->addStretch();
    layout->addLayout(bar);
    PageControl = new QTabWidget(this);
    layout->addWidget(PageControl);

    auto *document = new QWidget(PageControl);
    auto *docLayout = new QVBoxLayout(document);
    auto *header = new QGroupBox(document);
    auto *headerRow = new QHBoxLayout(header);
    QFormLayout *form;
    if (vIndexDocument == AssChangeKind::Place) {
        // A transfer's own boxes stand as its source, beside its destination.
        auto *source = new QGroupBox(QStringLiteral("محل استقرار مبدا اموال"), header);
        form = new QFormLayout(source);
        headerRow->addWidget(source, 1);
    } else {
        form = new QFormLayout;
        headerRow->addLayout(form, 1);
    }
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
    if (vIndexDocument != AssChangeKind::Group)
        form->addRow(QStringLiteral("تــاريــخ مــوثــــر"), MyEdit_OperativeDate);
    else
        MyEdit_OperativeDate->hide();
    const auto picker = [this](const char *name) {
        auto *b = fNamedButton(name, QStringLiteral("..."), this);
        b->setFixedWidth(44);
        return b;
    };
    if (vIndexDocument == AssChangeKind::Group) {
        ComboBox_FiscalYear = new QComboBox(header);
        const DataSet *years = fFiscalYearsModel(ComboBox_FiscalYear);
        for (int i = 0; i < years->recordCount(); ++i)
            ComboBox_FiscalYear->addItem(years->valueAt(i, QStringLiteral("FiscalYear")).toString(),
                                         years->valueAt(i, QStringLiteral("StartFiscalYear")));
        form->addRow(QStringLiteral("سـال تــعـديــــل"), ComboBox_FiscalYear);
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
            Label_Style->setText(fAssGroupRuleText(group.toInt()));
        });
    }
    if (vIndexDocument == AssChangeKind::Place) {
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
            const SqlStatement custodians = fAssPlaceCustodiansCondition(vNRNPlace.toInt());
            fAssPickFormal(this, QStringLiteral("لیست اشخاص"), custodians.sql, custodians.values, recNo,
                           stateFormal, group, MyEdit_NNameResponsible);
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
                                          QStringLiteral("فعالیت"), fKindColumn(vIndexDocument),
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
        if (!vEditing || column != KindColumn || vIndexDocument != AssChangeKind::Place) return;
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
        if (!vEditing || Grid_Rows->currentRow() < 0) return;
        Grid_Rows->removeRow(Grid_Rows->currentRow());
        pLock(false);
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
    return (vIndexDocument == AssChangeKind::Plaque  ? RightNewPlaqueChange
            : vIndexDocument == AssChangeKind::Group ? RightNewGroupChange
                                                     : RightNewPlaceChange) +
           offset;
}

void TForm_Ass_ModifyDocument::pReadList()
{
    pOpenAssChanges(*ADO_List, vIndexDocument);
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
    // The assets were picked for the effective date: it stays while they are in the rows.
    if (Grid_Rows->rowCount() > 0) MyEdit_OperativeDate->setReadOnly(true);
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == QLatin1String("...")) b->setEnabled(!browse);
    if (ComboBox_FiscalYear) ComboBox_FiscalYear->setEnabled(!browse);
    // Only the description, and a typed new plaque, are written in the rows.
    const bool typed = vIndexDocument == AssChangeKind::Plaque && Session.AssStylePlaque == 1;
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
    pShowFiscalYear(Session.FiscalYearStart);
    Grid_Rows->setRowCount(0);
}

void TForm_Ass_ModifyDocument::pShowFiscalYear(const QString &start)
{
    if (!ComboBox_FiscalYear) return;
    const int index = ComboBox_FiscalYear->findData(start);
    if (index >= 0) ComboBox_FiscalYear->setCurrentIndex(index);
}

void TForm_Ass_ModifyDocument::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), fNewRight(0), 0, vIndexDocument != AssChangeKind::Group))
        return;
    pClear();
    PageControl->setCurrentIndex(0);
    pLock(false);
    MyEdit_DocumentDate->setFocus();
}

void TForm_Ass_ModifyDocument::AclEditExecute()
{
    if (vRecNo <= 0 ||
        fAccessDenied(QStringLiteral("ويرايش"), fNewRight(1), 0, vIndexDocument != AssChangeKind::Group))
        return;
    const QString held = fAssChangeHeld(vRecNo);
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
        if (vIndexDocument == AssChangeKind::Plaque)
            row.insert(QStringLiteral("NNoPlaque"), Grid_Rows->item(r, KindColumn)->text());
        if (vIndexDocument == AssChangeKind::Place)
            row.insert(QStringLiteral("RNFormal"),
                       Grid_Rows->item(r, KindColumn)->data(Qt::UserRole).toInt());
        rows.append(row);
    }
    const auto key = [](const QVariant &v) { return v.isValid() ? QJsonValue(v.toInt()) : QJsonValue(); };
    const QJsonObject doc{{QStringLiteral("RecNo"), vRecNo},
                          {QStringLiteral("IndexDocument"), static_cast<int>(vIndexDocument)},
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
        saved = fAssSaveChange(doc, vVersion);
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
    if (vRecNo <= 0 ||
        fAccessDenied(QStringLiteral("حذف"), fNewRight(2), 0, vIndexDocument != AssChangeKind::Group))
        return;
    if (fMsgYesNo(QStringLiteral("آيا اطلاعات حذف شود؟")) != mrYes) return;
    try {
        pAssDeleteChange(vRecNo);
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
    const SqlStatement pick = fAssChangeAssetsPick(vRecNo, vNRNGroup, vRNPlace);
    list.FormInit(pick.sql, QStringLiteral("لیست دارایی ها"), QString(), pick.values, true, 0, 0, false,
                  true);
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
        AssChangeAsset row;
        if (!fAssChangeAsset(vRecNo, asset, row)) continue;
        const int r = Grid_Rows->rowCount();
        Grid_Rows->insertRow(r);
        Grid_Rows->setItem(r, 0, fCell(row.plaque));
        Grid_Rows->item(r, 0)->setData(Qt::UserRole, asset);
        Grid_Rows->setItem(r, 1, fCell(row.secPlaque));
        Grid_Rows->setItem(r, 2, fCell(row.name));
        Grid_Rows->setItem(r, 3, fCell(row.costCenter));
        Grid_Rows->setItem(r, 4, fCell(row.project));
        Grid_Rows->setItem(r, KindColumn,
                           fCell(vIndexDocument == AssChangeKind::Group ? row.groupRule : QString()));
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
    // Read before the document: a change in between refuses its save, never lets it through.
    vVersion = fRecordVersion(QStringLiteral("ass.modify"), {QString::number(recNo)});
    AssChangeHead h;
    if (!fAssChangeHead(recNo, h)) {
        pLock(true);
        return;
    }
    vRecNo = recNo;
    MyEdit_DocumentNo->setText(h.documentNo);
    MyEdit_DocumentDate->setText(h.documentDate);
    MyEdit_OperativeDate->setText(h.operativeDate);
    pShowFiscalYear(h.operativeDate.left(5) + QStringLiteral("01/01"));
    MyEdit_FullDes->setText(h.fullDes);
    vNRNGroup = h.newGroup;
    if (MyEdit_NameGroup) {
        MyEdit_NameGroup->setText(h.newGroupName);
        Label_Style->setText(h.newGroupRule);
    }
    vRNPlace = h.place;
    vNRNPlace = h.newPlace;
    vNRNResponsible = h.newResponsible;
    vNRNProject = h.newProject;
    if (MyEdit_NamePlace) {
        MyEdit_NamePlace->setText(h.placeName);
        MyEdit_NNamePlace->setText(h.newPlaceName);
        MyEdit_NNameCostCenter->setText(h.newCostCenterName);
        MyEdit_NNameResponsible->setText(h.newResponsibleName);
        MyEdit_NNameProject->setText(h.newProjectName);
    }
    for (const AssChangeRow &row : fAssChangeRows(recNo)) {
        const int r = Grid_Rows->rowCount();
        Grid_Rows->insertRow(r);
        Grid_Rows->setItem(r, 0, fCell(row.plaque));
        Grid_Rows->item(r, 0)->setData(Qt::UserRole, row.asset);
        Grid_Rows->setItem(r, 1, fCell(row.secPlaque));
        Grid_Rows->setItem(r, 2, fCell(row.name));
        Grid_Rows->setItem(r, 3, fCell(row.costCenter));
        Grid_Rows->setItem(r, 4, fCell(row.project));
        QTableWidgetItem *own = fCell(vIndexDocument == AssChangeKind::Group    ? row.formerRule
                                      : vIndexDocument == AssChangeKind::Plaque ? row.newPlaque
                                                                                : row.recipientName);
        if (vIndexDocument == AssChangeKind::Place) own->setData(Qt::UserRole, row.recipient);
        Grid_Rows->setItem(r, KindColumn, own);
        Grid_Rows->setItem(r, 6, fCell(row.des));
    }
    pLock(true);
}

namespace {
template <AssChangeKind Kind> class TForm_Ass_ModifyKind : public TForm_Ass_ModifyDocument
{
public:
    explicit TForm_Ass_ModifyKind(QWidget *parent = nullptr)
        : TForm_Ass_ModifyDocument(static_cast<int>(Kind), parent)
    {
    }
};
} // namespace

void pRegisterAssModifyForms()
{
    Registry::pRegisterFormClass<TForm_Ass_ModifyKind<AssChangeKind::Plaque>>("TForm_Ass_ModifyPlaque");
    Registry::pRegisterFormClass<TForm_Ass_ModifyKind<AssChangeKind::Group>>("TForm_Ass_ModifyGroup");
    Registry::pRegisterFormClass<TForm_Ass_ModifyKind<AssChangeKind::Place>>("TForm_Ass_ModifyPlace");
}
