#pragma once

// The company's topics: stoppage reasons in production and activity titles of administrative and service
// centres in cost accounting. A topic a capacity row names is neither changed nor deleted.

#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;

class TForm_Main_Topic : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_Topic(QWidget *parent = nullptr);
    ~TForm_Main_Topic() override;

    TMyEdit *MyEdit_NameTopic;
    TMyDBGrid *MyDBGrid_Topic;

    int vRecNo = 0;

    void AclEditExecute() override;
    void AclDeleteExecute() override;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void pReadList() override;
    void showEvent(QShowEvent *event) override;

private:
    // True (the not-allowed message shown with the word) when a capacity row names the topic.
    bool fUsed(const QString &word);
    QString vDeletedName;
};
