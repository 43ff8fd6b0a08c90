-- A customer's receipt row paid into a bank account (a bank advice) is hidden with the account from a user
-- who may not read it, as the treasury's own documents are. The session's scratch rows are read only by
-- the session that wrote them, and the receipt's save refuses a hidden account.
DROP POLICY IF EXISTS Bank_Read ON Sal.Tbl_RecieveInfo;
CREATE POLICY Bank_Read ON Sal.Tbl_RecieveInfo AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (coalesce(RNAccountBank <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true));
