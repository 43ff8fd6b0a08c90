#pragma once

// Offline batches, for a receiving server no connection reaches, one window at each end:
// - on the sending server, its offline receivers ("ايجاد بچ", TForm_Rep_BatchReceiver, rights 4022-4024):
//   a receiver row's next batch cut from its slot ("ساخت بچ", Rep.SP_MakeBatch), a batch or every batch
//   from it on written into a signed file, the last batch deleted;
// - on the receiving server, the servers it takes batches from ("دريافت بچ", TForm_Rep_BatchSender, rights
//   4026-4028): a file checked against its signature and applied whole in one transaction
//   (Rep.SP_ApplyBatch), the last batch's record deleted.
// The signing key is typed at both ends and never kept.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QLabel;
class QVBoxLayout;
class TMyDBGrid;

class TForm_Rep_Batches : public TFormBase
{
    Q_OBJECT

public:
    ~TForm_Rep_Batches() override;

    TMyDBGrid *MyDBGrid_Servers;
    TMyDBGrid *MyDBGrid_Batches;
    DataSet ADO_Servers;
    DataSet ADO_Batches;
    QAction *AclDeleteBatch;

    // Deletes the shown batch, the last of its row.
    bool fDeleteBatch();

protected:
    struct Kind
    {
        const char *objectName;
        QString caption;
        QString serversSql; // the server rows, the company bound
        QString batchesSql; // the batches of a server row, the company and the row bound
        int deleteRight;
        bool receiving;
    };
    TForm_Rep_Batches(const Kind &kind, QWidget *parent);
    // Asks the signing key; false when the user gave none.
    bool fAskKey(QString *key);
    void pReadBatches(const QVariant &batch = {});
    virtual void pBatchesRead() {}
    QVBoxLayout *vLayout;

private:
    Kind vKind;
};

class TForm_Rep_BatchReceiver : public TForm_Rep_Batches
{
    Q_OBJECT

public:
    explicit TForm_Rep_BatchReceiver(QWidget *parent = nullptr);

    QAction *AclMakeBatch;
    QAction *AclFileCurrent;
    QAction *AclFileToLast;

    // Cuts the shown receiver row's next batch.
    bool fMakeBatch();
    // Writes the shown batch (or it and every later one) into a file signed with key.
    bool fWriteFile(const QString &path, bool toLast, const QString &key);

private:
    void AclFileExecute(bool toLast);
};

class TForm_Rep_BatchSender : public TForm_Rep_Batches
{
    Q_OBJECT

public:
    explicit TForm_Rep_BatchSender(QWidget *parent = nullptr);

    QAction *AclImportFile;
    QLabel *Label_Applied;

    // Checks the file against key and applies it for the shown sender row.
    bool fLoadFile(const QString &path, const QString &key);

protected:
    void pBatchesRead() override;

private:
    void AclImportFileExecute();
};
