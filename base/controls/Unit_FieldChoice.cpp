#include "controls/Unit_FieldChoice.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TMyDBGrid *fChoiceGrid(std::span<const ChoiceField> fields, DataSet *data, const char *name, QWidget *parent)
{
    auto *grid = new TMyDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    for (const ChoiceField &f : fields) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(f.name));
        column->Title().SetCaption(QString::fromUtf8(f.title));
        column->SetVisible(f.shown);
        const QLatin1String field(f.name);
        column->SetUseSaparator(field == QLatin1String("Debtor") || field == QLatin1String("Creditor"));
    }
    grid->SetOptions(grid->Options() | dgRowSelect);
    grid->SetDataSource(data);
    grid->SetReadOnly(true);
    return grid;
}

TFieldChoice::TFieldChoice(TMyDBGrid *grid, QWidget *parent) : QGroupBox(parent), vGrid(grid)
{
    setObjectName(QStringLiteral("Panel_Fields"));
    CheckBox_Default = new QCheckBox(QStringLiteral("حالت پیش فرض"), this);
    CheckBox_Default->setObjectName(QStringLiteral("CheckBox_Default"));
    CheckBox_Default->setChecked(true);
    ListBox_Fields = new QListWidget(this);
    ListBox_Fields->setObjectName(QStringLiteral("ListBox_Fields"));
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        const TColumn *column = grid->Columns()[i];
        auto *item = new QListWidgetItem(column->Title().Caption(), ListBox_Fields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        vDefaults << column->Visible();
    }
    pTickDefaults();
    ListBox_Fields->setEnabled(false);
    connect(CheckBox_Default, &QCheckBox::toggled, this, [this](bool standard) {
        ListBox_Fields->setEnabled(!standard);
        if (standard) pTickDefaults();
    });
    auto *confirm = new QPushButton(QStringLiteral("تـایید  "), this);
    confirm->setObjectName(QStringLiteral("Button_ConfirmFields"));
    connect(confirm, &QPushButton::clicked, this, &TFieldChoice::pConfirm);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CheckBox_Default);
    layout->addWidget(ListBox_Fields, 1);
    layout->addWidget(confirm);
    setVisible(false);
}

void TFieldChoice::pTickDefaults()
{
    for (int i = 0; i < ListBox_Fields->count(); ++i)
        ListBox_Fields->item(i)->setCheckState(vDefaults.value(i) ? Qt::Checked : Qt::Unchecked);
}

void TFieldChoice::pConfirm()
{
    setVisible(false);
    for (int i = 0; i < ListBox_Fields->count() && i < vGrid->Columns().Count(); ++i)
        vGrid->Columns()[i]->SetVisible(ListBox_Fields->item(i)->checkState() == Qt::Checked);
}
