#include "forms/Unit_Main_TreeView.h"

#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

TForm_Main_TreeView::TForm_Main_TreeView(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Main_TreeView"));
    setWindowTitle(QStringLiteral("انتخاب از درخت"));
    setLayoutDirection(Qt::RightToLeft);
    Model = new TreeModel(this);
    TreeView = fTreeView(Model, QStringLiteral("WWLDBTreeView"), this);
    // Enter and a double click both activate the node.
    connect(TreeView, &QAbstractItemView::activated, this, &TForm_Main_TreeView::AclOkExecute);
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TForm_Main_TreeView::pShowParam);

    Edit_Search = new QLineEdit(this);
    Edit_Search->setObjectName(QStringLiteral("Edit_Search"));
    Btn_Find = new QPushButton(QStringLiteral("جستجو"), this);
    Btn_Next = new QPushButton(QStringLiteral("بعدی"), this);
    Btn_Prior = new QPushButton(QStringLiteral("قبلی"), this);
    Btn_Ok = new QPushButton(QStringLiteral("تاييد"), this);
    auto *close = new QPushButton(QStringLiteral("خروج"), this);
    for (QPushButton *button : {Btn_Find, Btn_Next, Btn_Prior, Btn_Ok, close})
        button->setAutoDefault(false);
    Btn_Find->setEnabled(false);
    connect(Edit_Search, &QLineEdit::textChanged, this,
            [this](const QString &text) { Btn_Find->setEnabled(!text.trimmed().isEmpty()); });
    connect(Edit_Search, &QLineEdit::returnPressed, this, &TForm_Main_TreeView::AclFindExecute);
    connect(Btn_Find, &QPushButton::clicked, this, &TForm_Main_TreeView::AclFindExecute);
    connect(Btn_Next, &QPushButton::clicked, this, &TForm_Main_TreeView::AclNextExecute);
    connect(Btn_Prior, &QPushButton::clicked, this, &TForm_Main_TreeView::AclPriorExecute);
    connect(Btn_Ok, &QPushButton::clicked, this, &TForm_Main_TreeView::AclOkExecute);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    Label_Param = new QLabel(this);
    Edit_Param = new QLineEdit(this);
    Edit_Param->setReadOnly(true);
    Label_Param->hide();
    Edit_Param->hide();

    auto *search = new QHBoxLayout;
    search->addWidget(Edit_Search, 1);
    search->addWidget(Btn_Find);
    search->addWidget(Btn_Prior);
    search->addWidget(Btn_Next);
    auto *param = new QHBoxLayout;
    param->addWidget(Label_Param);
    param->addWidget(Edit_Param, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Ok);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(TreeView, 1);
    layout->addLayout(param);
    layout->addLayout(buttons);
    resize(420, 520);
}

void TForm_Main_TreeView::pConfTreeView(const TreeSource &source,
                                        std::function<bool(const QString &)> errorValue,
                                        const QVariantList &tailValues)
{
    vErrorValue = std::move(errorValue);
    vHits.clear();
    vHit = -1;
    try {
        Model->pOpen(source, tailValues);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    TreeView->setCurrentIndex(Model->index(0, 0));
}

void TForm_Main_TreeView::pSetParam(const QString &field, const QString &title)
{
    vParam = field;
    Label_Param->setText(title + QStringLiteral(" :"));
    Label_Param->show();
    Edit_Param->show();
    pShowParam();
}

QVariant TForm_Main_TreeView::fValue(const QString &field) const
{
    return Model->fValue(TreeView->currentIndex(), field);
}

void TForm_Main_TreeView::showEvent(QShowEvent *event)
{
    vSelected = false;
    QDialog::showEvent(event);
}

void TForm_Main_TreeView::pShowParam()
{
    if (!vParam.isEmpty()) Edit_Param->setText(fValue(vParam).toString());
}

void TForm_Main_TreeView::AclFindExecute()
{
    const QString text = Edit_Search->text().trimmed();
    if (text.isEmpty()) return;
    try {
        vHits = Model->fSearch(text);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    vHit = vHits.isEmpty() ? -1 : 0;
    pSelectHit();
}

void TForm_Main_TreeView::AclNextExecute()
{
    if (vHits.isEmpty()) return;
    vHit = vHit + 1 >= vHits.size() ? 0 : vHit + 1;
    pSelectHit();
}

void TForm_Main_TreeView::AclPriorExecute()
{
    if (vHits.isEmpty()) return;
    vHit = vHit <= 0 ? int(vHits.size()) - 1 : vHit - 1;
    pSelectHit();
}

void TForm_Main_TreeView::pSelectHit()
{
    if (vHit < 0) return;
    TreeView->setCurrentIndex(vHits.at(vHit));
    TreeView->scrollTo(vHits.at(vHit));
}

void TForm_Main_TreeView::AclOkExecute()
{
    const QModelIndex current = TreeView->currentIndex();
    if (!current.isValid()) return;
    if (vErrorValue && vErrorValue(Model->fKey(current).toString())) return;
    vSelected = true;
    accept();
}
