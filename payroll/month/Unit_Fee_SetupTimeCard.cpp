#include "month/Unit_Fee_SetupTimeCard.h"

#include "controls/Unit_WindowAction.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
enum SetupColumn
{
    ColPriority,
    ColActive,
    ColCaption,
    ColStart,
    ColLength,
    ColExcel
};

QTableWidgetItem *fCell(const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString fPlace(int n)
{
    return n > 0 ? QString::number(n) : QString();
}
} // namespace

TForm_Fee_SetupTimeCard::TForm_Fee_SetupTimeCard(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_SetupTimeCard"));
    setWindowTitle(QStringLiteral("تنظيمات کارت ساعت زني"));
    setLayoutDirection(Qt::RightToLeft);
    AclOk = fWindowAction(this, "AclOk", QStringLiteral("تاييد"), Qt::Key_F2, [] {});
    AclPriorityUp = fWindowAction(this, "AclPriorityUp", QStringLiteral("بالا"), {}, [] {});
    AclPriorityDown = fWindowAction(this, "AclPriorityDown", QStringLiteral("پايين"), {}, [] {});
    AclFirst = fWindowAction(this, "AclFirst", QStringLiteral("سطر اول"), {}, [] {});
    AclBack = fWindowAction(this, "AclBack", QStringLiteral("سطر قبل"), {}, [] {});
    AclNext = fWindowAction(this, "AclNext", QStringLiteral("سطر بعد"), {}, [] {});
    AclLast = fWindowAction(this, "AclLast", QStringLiteral("سطر آخر"), {}, [] {});
    AclExit = fWindowAction(this, "AclExit", QStringLiteral("خروج"), Qt::Key_Escape, [] {});
    AclHelp = fWindowAction(this, "AclHelp", QStringLiteral("راهنما"), Qt::Key_F1, [] {});

    MyEdit_TempName = new QLineEdit(this);
    MyEdit_TempName->setObjectName(QStringLiteral("MyEdit_TempName"));
    MyEdit_TempName->setMaxLength(100);
    Edit_Template = new QSpinBox(this);
    Edit_Template->setObjectName(QStringLiteral("Edit_Template"));
    Edit_Template->setRange(0, 255);
    CheckBox_Saparator = new QCheckBox(this);
    CheckBox_Saparator->setObjectName(QStringLiteral("CheckBox_Saparator"));
    MyEdit_Saparator = new QLineEdit(this);
    MyEdit_Saparator->setObjectName(QStringLiteral("MyEdit_Saparator"));
    MyEdit_Saparator->setMaxLength(1);
    MyEdit_Saparator->setMaximumWidth(40);
    MyDBGrid_Setup = new QTableWidget(0, 6, this);
    MyDBGrid_Setup->setObjectName(QStringLiteral("MyDBGrid_Setup"));
    MyDBGrid_Setup->setHorizontalHeaderLabels({QStringLiteral("اولويت"), QStringLiteral("فعال"),
                                               QStringLiteral("عنوان"), QStringLiteral("شروع"),
                                               QStringLiteral("طول"), QStringLiteral("شماره ستون اکسل")});
    MyDBGrid_Setup->horizontalHeader()->setSectionResizeMode(ColCaption, QHeaderView::Stretch);
    MyDBGrid_Setup->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_Setup->setSelectionMode(QAbstractItemView::SingleSelection);
    MyDBGrid_Setup->verticalHeader()->hide();

    auto *bar = new QToolBar(this);
    bar->addActions({AclOk, AclPriorityUp, AclPriorityDown, AclFirst, AclBack, AclNext, AclLast, AclExit});
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("قالب :"), this));
    head->addWidget(Edit_Template);
    head->addWidget(new QLabel(QStringLiteral("عنوان قالب :"), this));
    head->addWidget(MyEdit_TempName, 1);
    head->addWidget(new QLabel(QStringLiteral("جدا کننده :"), this));
    head->addWidget(CheckBox_Saparator);
    head->addWidget(MyEdit_Saparator);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(head);
    layout->addWidget(MyDBGrid_Setup, 1);
    resize(760, 560);

    connect(AclOk, &QAction::triggered, this, &TForm_Fee_SetupTimeCard::AclOkExecute);
    connect(AclPriorityUp, &QAction::triggered, this, [this] { pChangePriority(-1); });
    connect(AclPriorityDown, &QAction::triggered, this, [this] { pChangePriority(1); });
    connect(AclExit, &QAction::triggered, this, &QDialog::close);
    const auto move = [this](int row) {
        if (row >= 0 && row < MyDBGrid_Setup->rowCount()) MyDBGrid_Setup->selectRow(row);
    };
    connect(AclFirst, &QAction::triggered, this, [move] { move(0); });
    connect(AclBack, &QAction::triggered, this, [this, move] { move(MyDBGrid_Setup->currentRow() - 1); });
    connect(AclNext, &QAction::triggered, this, [this, move] { move(MyDBGrid_Setup->currentRow() + 1); });
    connect(AclLast, &QAction::triggered, this, [this, move] { move(MyDBGrid_Setup->rowCount() - 1); });
    // Unticking the switch clears the character; while unticked the box takes no key.
    connect(CheckBox_Saparator, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) MyEdit_Saparator->clear();
        MyEdit_Saparator->setReadOnly(!on);
    });
    // Unsaved edits are dropped when another template is chosen.
    connect(Edit_Template, &QSpinBox::valueChanged, this, [this](int n) { CADO_Setup(n); });
    CADO_Setup(0);
}

void TForm_Fee_SetupTimeCard::CADO_Setup(int templateNo)
{
    const QString typedName = MyEdit_TempName->text();
    try {
        m_data = fReadTimeCardTemplate(templateNo);
    } catch (const SqlError &e) {
        m_data = {};
        pMsgServerRefusal(e);
    }
    // A template not saved yet takes the title now in the box.
    MyEdit_TempName->setText(m_data.name.isEmpty() ? typedName : m_data.name);
    CheckBox_Saparator->setChecked(m_data.separated);
    MyEdit_Saparator->setReadOnly(!m_data.separated);
    MyEdit_Saparator->setText(m_data.separator);
    pShowRows();
}

void TForm_Fee_SetupTimeCard::pShowRows()
{
    const int current = std::max(0, MyDBGrid_Setup->currentRow());
    MyDBGrid_Setup->setRowCount(int(m_data.rows.size()));
    for (int r = 0; r < m_data.rows.size(); ++r) {
        const TTimeCardTemplateRow &row = m_data.rows[r];
        MyDBGrid_Setup->setItem(r, ColPriority, fCell(QString::number(row.priority), false));
        auto *active = fCell({}, false);
        active->setFlags(active->flags() | Qt::ItemIsUserCheckable);
        active->setCheckState(row.active ? Qt::Checked : Qt::Unchecked);
        MyDBGrid_Setup->setItem(r, ColActive, active);
        MyDBGrid_Setup->setItem(r, ColCaption, fCell(row.field.caption, false));
        MyDBGrid_Setup->setItem(r, ColStart, fCell(fPlace(row.field.start), true));
        MyDBGrid_Setup->setItem(r, ColLength, fCell(fPlace(row.field.length), true));
        MyDBGrid_Setup->setItem(r, ColExcel, fCell(fPlace(row.field.excelColumn), true));
    }
    if (!m_data.rows.isEmpty()) MyDBGrid_Setup->selectRow(std::min(current, int(m_data.rows.size()) - 1));
}

// The grid's edits into the rows; false after a message on a place that is not a number.
bool TForm_Fee_SetupTimeCard::fTakeRows()
{
    for (int r = 0; r < m_data.rows.size(); ++r) {
        TTimeCardTemplateRow &row = m_data.rows[r];
        row.active = MyDBGrid_Setup->item(r, ColActive)->checkState() == Qt::Checked;
        int *places[] = {&row.field.start, &row.field.length, &row.field.excelColumn};
        for (int c = ColStart; c <= ColExcel; ++c) {
            const QString text = MyDBGrid_Setup->item(r, c)->text().trimmed();
            bool ok = text.isEmpty();
            const int n = ok ? 0 : text.toInt(&ok);
            if (!ok || n < 0 || n > 9999) {
                pMsgInvalid(MyDBGrid_Setup->horizontalHeaderItem(c)->text() + u' ' + row.field.caption);
                MyDBGrid_Setup->setCurrentCell(r, c);
                return false;
            }
            *places[c - ColStart] = n;
        }
    }
    return true;
}

void TForm_Fee_SetupTimeCard::pChangePriority(int step)
{
    const int r = MyDBGrid_Setup->currentRow();
    const int other = r + step;
    if (r < 0 || other < 0 || other >= m_data.rows.size() || !fTakeRows()) return;
    std::swap(m_data.rows[r].priority, m_data.rows[other].priority);
    m_data.rows.swapItemsAt(r, other);
    pShowRows();
    MyDBGrid_Setup->selectRow(other);
}

void TForm_Fee_SetupTimeCard::AclOkExecute()
{
    if (!fTakeRows()) return;
    const int templateNo = Edit_Template->value();
    TTimeCardTemplateData saved = m_data;
    saved.name = MyEdit_TempName->text().trimmed();
    saved.separated = CheckBox_Saparator->isChecked();
    saved.separator = MyEdit_Saparator->text();
    try {
        pSaveTimeCardTemplate(templateNo, saved);
    } catch (const SqlError &e) {
        // Changed elsewhere since it was read: the user may have the template read again.
        if (fRefusedReadAgain(e)) CADO_Setup(templateNo);
        return;
    }
    CADO_Setup(templateNo);
    pBalloonStatus(1);
}
