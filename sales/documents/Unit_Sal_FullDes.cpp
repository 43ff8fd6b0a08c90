#include "documents/Unit_Sal_FullDes.h"

#include "controls/MyEdit.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Sal_FullDes::TForm_Sal_FullDes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_FullDes"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("ساير اطلاعات"));
    auto *layout = new QVBoxLayout(this);
    const auto action = [this](const char *name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        addAction(a);
        return a;
    };
    AclOk = action("AclOk", QStringLiteral("تاييد"), QKeySequence(Qt::Key_F2));
    AclUndo = action("AclUndo", QStringLiteral("انصراف"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    AclExit = action("AclExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape));
    connect(AclOk, &QAction::triggered, this, [this] { AclOkExecute(); });
    connect(AclUndo, &QAction::triggered, this, &QDialog::reject);
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);
    auto *bar = new QToolBar(this);
    bar->addActions({AclOk, AclUndo, AclExit});
    layout->addWidget(bar);

    const auto memo = [this, layout](const char *name, const QString &group) {
        auto *box = new QGroupBox(group, this);
        auto *boxLayout = new QVBoxLayout(box);
        auto *edit = new QPlainTextEdit(box);
        edit->setObjectName(QLatin1String(name));
        boxLayout->addWidget(edit);
        layout->addWidget(box);
        return edit;
    };
    Memo_Des = memo("Memo_Des", QStringLiteral(" توضيحات "));
    Memo_RecieptClause = memo("Memo_RecieptClause", QStringLiteral(" شرايط پرداخت "));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("زمان تحويل: "), this));
    MyEdit_DeliveryDate = TradeWidgets::fEdit("MyEdit_DeliveryDate", this, edShamsiDate);
    dateRow->addWidget(MyEdit_DeliveryDate);
    dateRow->addStretch();
    layout->addLayout(dateRow);
    connect(Memo_Des, &QPlainTextEdit::textChanged, this, [this] { AclUndo->setEnabled(true); });
    resize(520, 360);
}

void TForm_Sal_FullDes::pLock(bool vLock)
{
    Memo_Des->setReadOnly(vLock);
    Memo_RecieptClause->setReadOnly(vLock);
    MyEdit_DeliveryDate->setReadOnly(vLock);
}

void TForm_Sal_FullDes::AclClearExecute()
{
    Memo_Des->clear();
    Memo_RecieptClause->clear();
    vKeptDes.clear();
    vKeptClause.clear();
    MyEdit_DeliveryDate->setText(QStringLiteral("    /  /  "));
    vLoadedFor = -1;
}

void TForm_Sal_FullDes::pLoad(int recNo, const QString &fullDes, const QString &recieptClause,
                              const QString &deliveryDate)
{
    AclClearExecute();
    Memo_Des->setPlainText(fullDes);
    Memo_RecieptClause->setPlainText(recieptClause);
    if (!deliveryDate.trimmed().isEmpty()) MyEdit_DeliveryDate->setText(deliveryDate);
    vKeptDes = fullDes;
    vKeptClause = recieptClause;
    vLoadedFor = recNo;
}

void TForm_Sal_FullDes::pShowFor(QWidget *owner)
{
    setWindowTitle(QStringLiteral("توضيحات ") + owner->windowTitle());
    const QPoint top = owner->mapToGlobal(QPoint(0, 0));
    move(top.x() + (owner->width() - width()) / 2, top.y() + 255);
    exec();
}

void TForm_Sal_FullDes::pShowDocument(QWidget *owner, int recNo, bool editing,
                                      const std::function<QVariant(const QString &)> &stored)
{
    if (!editing || vLoadedFor != recNo) {
        if (recNo == 0)
            pLoad(0, {}, {}, {});
        else
            pLoad(recNo, stored(QStringLiteral("FullDes")).toString(),
                  stored(QStringLiteral("RecieptClause")).toString(),
                  stored(QStringLiteral("DeliveryDate")).toString());
    }
    pLock(!editing);
    pShowFor(owner);
}

QVariantMap TForm_Sal_FullDes::fValues(int recNo) const
{
    if (vLoadedFor < 0 || vLoadedFor != recNo) return {};
    static const QRegularExpression date(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    const QString delivery = MyEdit_DeliveryDate->text().trimmed();
    return {
        {QStringLiteral("fulldes"), vKeptDes},
        {QStringLiteral("recieptclause"), vKeptClause},
        {QStringLiteral("deliverydate"), date.match(delivery).hasMatch() ? QVariant(delivery) : QVariant()}};
}

void TForm_Sal_FullDes::showEvent(QShowEvent *event)
{
    vKeptDes = Memo_Des->toPlainText();
    vKeptClause = Memo_RecieptClause->toPlainText();
    AclUndo->setEnabled(false);
    QDialog::showEvent(event);
}

void TForm_Sal_FullDes::AclOkExecute()
{
    vKeptDes = Memo_Des->toPlainText();
    vKeptClause = Memo_RecieptClause->toPlainText();
    accept();
}

void TForm_Sal_FullDes::done(int result)
{
    // Whatever closed it: the kept texts come back, which after a confirm are the edited ones.
    Memo_Des->setPlainText(vKeptDes);
    Memo_RecieptClause->setPlainText(vKeptClause);
    QDialog::done(result);
}
