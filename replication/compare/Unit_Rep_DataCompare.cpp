#include "compare/Unit_Rep_DataCompare.h"

#include "Unit_Rep_Function.h"
#include "compare/Unit_Rep_Compare.h"

#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int CompareRight = 4039;
constexpr int MendRight = 4041;
const QString OtherServer = QStringLiteral("RepCompareOther");

// Columns of the counts grid.
enum DataColumn
{
    dcName,
    dcTitle,
    dcSame,
    dcDifferent,
    dcMissing,
    dcAdditional
};

QString fStatusText(RepStatus status)
{
    switch (status) {
    case RepStatus::Same:
        return QStringLiteral("يکسان");
    case RepStatus::OnlyFirst:
        return QStringLiteral("فقط در اين سرور");
    case RepStatus::OnlySecond:
        return QStringLiteral("فقط در سرور انتخابی");
    case RepStatus::Different:
        return QStringLiteral("متفاوت");
    }
    return {};
}

QTableWidget *fGrid(QWidget *parent, const QStringList &titles)
{
    auto *grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QTableWidgetItem *fItem(const QString &text, const QColor &colour = {})
{
    auto *item = new QTableWidgetItem(text);
    if (colour.isValid()) item->setForeground(colour);
    return item;
}

// A count with its tick for the mending: ticked and open only where there is something to mend.
QTableWidgetItem *fCountItem(int count)
{
    auto *item = new QTableWidgetItem(QString::number(count));
    if (count > 0) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setForeground(QColor(0xc0, 0, 0));
    }
    return item;
}

QString fJsonText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined()) return QStringLiteral("NULL");
    if (value.isString()) return value.toString();
    if (value.isDouble()) return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool()) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromUtf8(QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
}
} // namespace

TForm_Rep_OptionCompare::TForm_Rep_OptionCompare(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Rep_OptionCompare"));
    setWindowTitle(QStringLiteral("تنظيمات"));
    setLayoutDirection(Qt::RightToLeft);
    Edit_Filter = new QLineEdit(this);
    Edit_Filter->setPlaceholderText(QStringLiteral("فيلتر"));
    connect(Edit_Filter, &QLineEdit::textChanged, this, [this] { pApplyFilter(); });
    Grid_Option = fGrid(this, {QStringLiteral("صفت"), QStringLiteral("عنوان جدول"), QStringLiteral("نام")});
    Grid_Option->setColumnWidth(0, 70);
    Grid_Option->setColumnWidth(1, 260);
    auto *bar = new QToolBar(this);
    AclSelectAll = bar->addAction(QStringLiteral("انتخاب همه جداول"), this, [this] { pCheck(false, true); });
    AclClearAll =
        bar->addAction(QStringLiteral("پاک کردن انتخاب ها"), this, [this] { pCheck(false, false); });
    AclSelectFiltered =
        bar->addAction(QStringLiteral("انتخاب جداول فيلتر شده"), this, [this] { pCheck(true, true); });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(Edit_Filter);
    layout->addWidget(Grid_Option);
    layout->addWidget(buttons);
    resize(560, 600);
}

bool TForm_Rep_OptionCompare::fLoad()
{
    Grid_Option->setRowCount(0);
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DISTINCT RefTable, SchemaName, Title, TableName FROM "
                                                "Rep.Fun_CompareColumns(?) ORDER BY RefTable"),
                                 {Session.CompanyCode});
        while (q.next()) {
            const int row = Grid_Option->rowCount();
            Grid_Option->insertRow(row);
            auto *schema = fItem(q.value(1).toString());
            schema->setData(Qt::UserRole, q.value(0));
            schema->setFlags(schema->flags() | Qt::ItemIsUserCheckable);
            schema->setCheckState(Qt::Checked);
            Grid_Option->setItem(row, 0, schema);
            Grid_Option->setItem(row, 1, fItem(q.value(2).toString()));
            Grid_Option->setItem(row, 2, fItem(q.value(3).toString()));
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    pApplyFilter();
    return true;
}

void TForm_Rep_OptionCompare::pApplyFilter()
{
    const QString word = Edit_Filter->text().trimmed();
    for (int row = 0; row < Grid_Option->rowCount(); ++row) {
        bool shown = word.isEmpty();
        for (int c = 0; c < Grid_Option->columnCount() && !shown; ++c)
            shown = Grid_Option->item(row, c)->text().contains(word, Qt::CaseInsensitive);
        Grid_Option->setRowHidden(row, !shown);
    }
}

void TForm_Rep_OptionCompare::pCheck(bool filteredOnly, bool on)
{
    for (int row = 0; row < Grid_Option->rowCount(); ++row)
        if (!filteredOnly || !Grid_Option->isRowHidden(row))
            Grid_Option->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QList<int> TForm_Rep_OptionCompare::fChosen() const
{
    QList<int> chosen;
    for (int row = 0; row < Grid_Option->rowCount(); ++row)
        if (Grid_Option->item(row, 0)->checkState() == Qt::Checked)
            chosen << Grid_Option->item(row, 0)->data(Qt::UserRole).toInt();
    return chosen;
}

bool TForm_Rep_OptionCompare::fAllChosen() const
{
    return fChosen().size() == Grid_Option->rowCount();
}

TForm_Rep_DataCompare::TForm_Rep_DataCompare(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Rep_DataCompare"));
    setWindowTitle(QStringLiteral("مقايسه داده ها"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    AclCompare = fAddAction("AclCompare", QStringLiteral("مقايسه داده ها"), [this] { AclCompareExecute(); });
    AclOption = fAddAction("AclOption", QStringLiteral("تنظيمات"), [this] {
        if (Form_Option->Grid_Option->rowCount() == 0 && !Form_Option->fLoad()) return;
        Form_Option->exec();
    });
    AclRefresh = fAddAction("AclRefresh", QStringLiteral("به روز رساني"), [this] {
        if (QSqlDatabase::contains(OtherServer)) fCompare();
    });
    AclSyncData = fAddAction("AclSyncData", QStringLiteral("يکسان سازي"), [this] { AclSyncDataExecute(); });
    AclRefresh->setEnabled(false);
    AclSyncData->setEnabled(false);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclCompare, AclOption, AclRefresh, AclSyncData, AclExit});

    ComboBox_Server = new QComboBox(this);
    pFillServers(ComboBox_Server);
    Edit_DataBase = new QLineEdit(fConnectionTarget(Connection::Main).DataBaseName, this);
    Edit_DataBase->setLayoutDirection(Qt::LeftToRight);
    Edit_Password = new QLineEdit(this);
    Edit_Password->setEchoMode(QLineEdit::Password);
    Edit_Password->setLayoutDirection(Qt::LeftToRight);
    auto *servers = new QHBoxLayout;
    servers->addWidget(new QLabel(QStringLiteral("سرور فرعي :"), this));
    servers->addWidget(ComboBox_Server, 2);
    servers->addWidget(new QLabel(QStringLiteral("پايگاه داده :"), this));
    servers->addWidget(Edit_DataBase, 1);
    servers->addWidget(new QLabel(QStringLiteral("کلمه عبور شما در آن سرور :"), this));
    servers->addWidget(Edit_Password, 1);

    PageControl = new QTabWidget(this);
    // Structure: the tables, and the columns of the one chosen side by side.
    auto *structure = new QSplitter(Qt::Vertical, PageControl);
    Grid_Structure = fGrid(structure, {QStringLiteral("نام"), QStringLiteral("سازنده"),
                                       QStringLiteral("عنوان"), QStringLiteral("وضعيت")});
    Grid_Columns =
        fGrid(structure, {QStringLiteral("عنوان فيلد"), QStringLiteral("نوع"), QStringLiteral("تهی مجاز"),
                          QStringLiteral("وضعيت"), QStringLiteral("عنوان فيلد سرور فرعي"),
                          QStringLiteral("نوع سرور فرعي"), QStringLiteral("تهی مجاز سرور فرعي")});
    for (QTableWidget *grid : {Grid_Structure, Grid_Columns}) {
        grid->setLayoutDirection(Qt::LeftToRight);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    connect(Grid_Structure, &QTableWidget::currentCellChanged, this, [this] { pShowColumns(); });
    PageControl->addTab(structure, QStringLiteral("ساختار"));
    // Data: the counts per table, the rows apart of the one chosen, and the values of the row chosen.
    auto *data = new QWidget(PageControl);
    CheckBox_Differing = new QCheckBox(QStringLiteral("جداول داراي رکورد متفاوت"), data);
    connect(CheckBox_Differing, &QCheckBox::toggled, this, [this] { pShowSummary(); });
    Grid_Data = fGrid(data, {QStringLiteral("نام"), QStringLiteral("عنوان"), QStringLiteral("رکورد يکسان"),
                             QStringLiteral("رکورد متفاوت"), QStringLiteral("رکورد کم"),
                             QStringLiteral("رکورد اضافي")});
    Grid_Data->setColumnWidth(dcName, 220);
    Grid_Data->setColumnWidth(dcTitle, 220);
    connect(Grid_Data, &QTableWidget::currentCellChanged, this, [this] { pShowRows(); });
    auto *below = new QSplitter(Qt::Horizontal, data);
    Grid_Rows = fGrid(below, {QStringLiteral("به روز رسانی"), QStringLiteral("وضعیت"), QStringLiteral("کليد"),
                              QStringLiteral("نتيجه يکسان سازي")});
    connect(Grid_Rows, &QTableWidget::currentCellChanged, this, [this] { pShowValues(); });
    connect(Grid_Rows, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        const RepTableSummary *t = fDataTable();
        if (t == nullptr || item->column() != 0) return;
        const QString key = QStringLiteral("%1|%2").arg(t->table).arg(item->data(Qt::UserRole).toString());
        if (item->checkState() == Qt::Checked)
            vLeftOut.remove(key);
        else
            vLeftOut.insert(key);
    });
    Grid_Values =
        fGrid(below, {QStringLiteral("عنوان فيلد"), QStringLiteral("اين سرور"), QStringLiteral("سرور فرعي")});
    Grid_Values->setLayoutDirection(Qt::LeftToRight);
    auto *dataLayout = new QVBoxLayout(data);
    dataLayout->addWidget(CheckBox_Differing);
    dataLayout->addWidget(Grid_Data, 3);
    dataLayout->addWidget(below, 2);
    PageControl->addTab(data, QStringLiteral("اطلاعات"));

    Label_Result = new QLabel(this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setValue(0);
    // Shown only while tables are compared or mended.
    ProgressBar->hide();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label_Result, 1);
    bottom->addWidget(ProgressBar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(servers);
    layout->addWidget(PageControl, 1);
    layout->addLayout(bottom);
    Form_Option = new TForm_Rep_OptionCompare(this);
    // The tables offered are read under the comparison's right; without it the window stays empty.
    if (fHoldsRightNow(CompareRight)) Form_Option->fLoad();
    resize(1100, 660);
}

TForm_Rep_DataCompare::~TForm_Rep_DataCompare()
{
    pRemoveConnection(OtherServer);
}

void TForm_Rep_DataCompare::AclCompareExecute()
{
    if (fAccessDenied(QStringLiteral("مقايسه"), CompareRight)) return;
    if (ComboBox_Server->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("سرور"));
        return;
    }
    pRemoveConnection(OtherServer);
    vSummary.clear();
    vLeftOut.clear();
    vRefused.clear();
    const bool opened = fOpenOtherServer(OtherServer, ComboBox_Server->currentData(), Edit_DataBase->text(),
                                         Edit_Password->text());
    Edit_Password->clear();
    if (!opened) {
        pShowSummary();
        return;
    }
    fCompare();
}

bool TForm_Rep_DataCompare::fCompare()
{
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar->show();
    const QList<int> chosen = Form_Option->fAllChosen() ? QList<int>{} : Form_Option->fChosen();
    if (chosen.isEmpty() && !Form_Option->fAllChosen()) {
        vSummary.clear();
    } else {
        vSummary = fCompareTables(Connection::Main, OtherServer, Session.CompanyCode, chosen, &error,
                                  [this](int done, int count) {
                                      ProgressBar->setMaximum(count);
                                      ProgressBar->setValue(done);
                                      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                  });
    }
    ProgressBar->setValue(0);
    ProgressBar->hide();
    QApplication::restoreOverrideCursor();
    pShowSummary();
    // The counts are what a comparison is read by.
    PageControl->setCurrentIndex(1);
    if (!error.isEmpty()) {
        pRemoveConnection(OtherServer);
        Label_Result->clear();
        pMsgError(error);
        return false;
    }
    QStringList refused;
    for (const RepTableSummary &t : vSummary)
        if (!t.error.isEmpty()) refused << QStringLiteral("%1: %2").arg(t.title, t.error);
    if (!refused.isEmpty()) pMsgError(refused.join(u'\n'));
    return true;
}

void TForm_Rep_DataCompare::pShowSummary()
{
    const bool connected = QSqlDatabase::contains(OtherServer);
    Grid_Structure->setRowCount(0);
    Grid_Data->setRowCount(0);
    int apart = 0, structures = 0;
    for (int i = 0; i < vSummary.size(); ++i) {
        const RepTableSummary &t = vSummary.at(i);
        const int s = Grid_Structure->rowCount();
        Grid_Structure->insertRow(s);
        const QColor colour = t.structure == RepStatus::Same ? QColor() : QColor(0xc0, 0, 0);
        Grid_Structure->setItem(s, 0, fItem(t.name, colour));
        Grid_Structure->item(s, 0)->setData(Qt::UserRole, i);
        Grid_Structure->setItem(s, 1, fItem(t.schema, colour));
        Grid_Structure->setItem(s, 2, fItem(t.title, colour));
        Grid_Structure->setItem(s, 3, fItem(fStatusText(t.structure), colour));
        if (t.structure != RepStatus::Same) ++structures;
        if (!t.compared) continue;
        if (t.differs()) ++apart;
        if (CheckBox_Differing->isChecked() && !t.differs()) continue;
        const int r = Grid_Data->rowCount();
        Grid_Data->insertRow(r);
        Grid_Data->setItem(r, dcName, fItem(QStringLiteral("%1.%2").arg(t.schema, t.name)));
        Grid_Data->item(r, dcName)->setData(Qt::UserRole, i);
        Grid_Data->setItem(r, dcTitle, fItem(t.title));
        Grid_Data->setItem(r, dcSame, fItem(QString::number(t.same)));
        Grid_Data->setItem(r, dcDifferent, fCountItem(t.different));
        Grid_Data->setItem(r, dcMissing, fCountItem(t.missing));
        Grid_Data->setItem(r, dcAdditional, fCountItem(t.additional));
    }
    if (vSummary.isEmpty())
        Label_Result->clear();
    else if (apart == 0 && structures == 0)
        Label_Result->setText(
            QStringLiteral("دو سرور در %1 جدول مقايسه شده يکسان هستند").arg(vSummary.size()));
    else
        Label_Result->setText(
            QStringLiteral("%1 جدول مقايسه شد: %2 جدول با رکورد متفاوت، %3 جدول با ساختار متفاوت")
                .arg(vSummary.size())
                .arg(apart)
                .arg(structures));
    AclRefresh->setEnabled(connected && !vSummary.isEmpty());
    AclSyncData->setEnabled(connected && apart > 0);
    pShowColumns();
    pShowRows();
}

void TForm_Rep_DataCompare::pShowColumns()
{
    Grid_Columns->setRowCount(0);
    const QTableWidgetItem *current = Grid_Structure->item(Grid_Structure->currentRow(), 0);
    if (current == nullptr) return;
    const RepTableSummary &t = vSummary.at(current->data(Qt::UserRole).toInt());
    for (const RepColumnPair &c : t.columns) {
        const int r = Grid_Columns->rowCount();
        Grid_Columns->insertRow(r);
        const QColor colour = c.status == RepStatus::Same ? QColor() : QColor(0xc0, 0, 0);
        const auto nullable = [](const RepColumn &x) {
            return x.name.isEmpty() ? QString() : x.nullable ? QStringLiteral("1") : QStringLiteral("0");
        };
        Grid_Columns->setItem(r, 0, fItem(c.first.name, colour));
        Grid_Columns->setItem(r, 1, fItem(c.first.type, colour));
        Grid_Columns->setItem(r, 2, fItem(nullable(c.first), colour));
        Grid_Columns->setItem(r, 3, fItem(fStatusText(c.status), colour));
        Grid_Columns->setItem(r, 4, fItem(c.second.name, colour));
        Grid_Columns->setItem(r, 5, fItem(c.second.type, colour));
        Grid_Columns->setItem(r, 6, fItem(nullable(c.second), colour));
    }
}

const RepTableSummary *TForm_Rep_DataCompare::fDataTable() const
{
    const QTableWidgetItem *current = Grid_Data->item(Grid_Data->currentRow(), dcName);
    return current == nullptr ? nullptr : &vSummary.at(current->data(Qt::UserRole).toInt());
}

void TForm_Rep_DataCompare::pShowRows()
{
    const QSignalBlocker blocker(Grid_Rows);
    Grid_Rows->setRowCount(0);
    const RepTableSummary *t = fDataTable();
    if (t != nullptr) {
        for (const RepDifference &d : t->differences) {
            const int r = Grid_Rows->rowCount();
            Grid_Rows->insertRow(r);
            auto *tick = new QTableWidgetItem;
            tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            tick->setCheckState(vLeftOut.contains(QStringLiteral("%1|%2").arg(t->table).arg(d.key))
                                    ? Qt::Unchecked
                                    : Qt::Checked);
            tick->setData(Qt::UserRole, d.key);
            Grid_Rows->setItem(r, 0, tick);
            Grid_Rows->setItem(r, 1,
                               fItem(d.side == RepDifference::OnlyFirst ? QStringLiteral("رکورد کم")
                                     : d.side == RepDifference::OnlySecond ? QStringLiteral("رکورد اضافي")
                                                                           : QStringLiteral("رکورد متفاوت")));
            Grid_Rows->setItem(r, 2, fItem(d.key));
            // A row the last mending left as it was, with the other server's reason.
            const QString refusal = vRefused.value(QStringLiteral("%1|%2").arg(t->table).arg(d.key));
            if (!refusal.isEmpty())
                Grid_Rows->setItem(r, 3,
                                   fItem(QStringLiteral("يکسان سازي نشد: ") + refusal, QColor(0xc0, 0, 0)));
        }
    }
    pShowValues();
}

void TForm_Rep_DataCompare::pShowValues()
{
    Grid_Values->setRowCount(0);
    const RepTableSummary *t = fDataTable();
    const QTableWidgetItem *current = Grid_Rows->item(Grid_Rows->currentRow(), 0);
    if (t == nullptr || current == nullptr || !QSqlDatabase::contains(OtherServer)) return;
    // Read again now, as the user may read them on each server.
    const QString key = current->data(Qt::UserRole).toString();
    QMap<QString, QJsonObject> here, there;
    QString error;
    if (!fTableRows(Connection::Main, Session.CompanyCode, t->table, {key}, &here, &error) ||
        !fTableRows(OtherServer, Session.CompanyCode, t->table, {key}, &there, &error)) {
        pMsgError(error);
        return;
    }
    const QJsonObject a = here.value(key), b = there.value(key);
    for (const RepColumnPair &c : t->columns) {
        const QString name = c.first.name;
        const QString x = a.isEmpty() ? QString() : fJsonText(a.value(name));
        const QString y = b.isEmpty() ? QString() : fJsonText(b.value(name));
        const QColor colour = !a.isEmpty() && !b.isEmpty() && x != y ? QColor(0xc0, 0, 0) : QColor();
        const int r = Grid_Values->rowCount();
        Grid_Values->insertRow(r);
        Grid_Values->setItem(r, 0, fItem(name, colour));
        Grid_Values->setItem(r, 1, fItem(x, colour));
        Grid_Values->setItem(r, 2, fItem(y, colour));
    }
}

void TForm_Rep_DataCompare::AclSyncDataExecute()
{
    if (vSummary.isEmpty() || !QSqlDatabase::contains(OtherServer) ||
        fAccessDenied(QStringLiteral("يکسان سازي"), MendRight))
        return;
    // What is ticked in the counts grid, kind by kind, less the rows unticked in the rows grid.
    QMap<int, QList<RepDifference>> mend;
    int count = 0;
    for (int r = 0; r < Grid_Data->rowCount(); ++r) {
        const RepTableSummary &t = vSummary.at(Grid_Data->item(r, dcName)->data(Qt::UserRole).toInt());
        const auto ticked = [&](int column) {
            return Grid_Data->item(r, column)->checkState() == Qt::Checked;
        };
        for (const RepDifference &d : t.differences) {
            const int column = d.side == RepDifference::OnlyFirst    ? dcMissing
                               : d.side == RepDifference::OnlySecond ? dcAdditional
                                                                     : dcDifferent;
            if (!ticked(column) || vLeftOut.contains(QStringLiteral("%1|%2").arg(t.table).arg(d.key)))
                continue;
            mend[t.table].append(d);
            ++count;
        }
    }
    if (count == 0) return;
    if (fMsgYesNo(QStringLiteral("%1 رکورد سرور فرعي مانند اين سرور شود؟").arg(count)) != mrYes) return;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One call: a document is mended whole or not at all, and what the other server refuses is listed.
    vRefused.clear();
    const int mended =
        fMendTables(Connection::Main, OtherServer, Session.CompanyCode, mend, &vRefused, &error);
    QApplication::restoreOverrideCursor();
    vLeftOut.clear();
    fCompare();
    if (!error.isEmpty())
        pMsgError(error);
    else if (!vRefused.isEmpty())
        pMsgError(QStringLiteral("%1 رکورد يکسان سازي شد و %2 رکورد يکسان سازي نشد؛ علت هر يک در فهرست "
                                 "رکوردها آمده است.")
                      .arg(mended)
                      .arg(vRefused.size()));
    else
        pMsgInfo(QStringLiteral("%1 رکورد يکسان سازي شد.").arg(mended));
}
