-- Who writes the closing steps of the group ledger: users their own drafts (no voucher yet) in the session's
-- company under the closing window's rights; every user of the group reads its steps.
DROP POLICY IF EXISTS Steps_Read ON Tbl_Arm_CloseAccount;
DROP POLICY IF EXISTS Steps_Insert ON Tbl_Arm_CloseAccount;
DROP POLICY IF EXISTS Steps_Update ON Tbl_Arm_CloseAccount;
DROP POLICY IF EXISTS Steps_Delete ON Tbl_Arm_CloseAccount;
CREATE POLICY Steps_Read ON Tbl_Arm_CloseAccount FOR SELECT TO tarvanel_user
    USING (Company = ANY (dbo.Fun_Arm_GroupCompanies(Main.Fun_SessionCompany())));
CREATE POLICY Steps_Insert ON Tbl_Arm_CloseAccount FOR INSERT TO tarvanel_user
    WITH CHECK (Company = Main.Fun_SessionCompany() AND RefAccounting IS NULL
                AND UserID = Main.Fun_SessionUserID(Company) AND Main.Fun_HasRight(503));
CREATE POLICY Steps_Update ON Tbl_Arm_CloseAccount FOR UPDATE TO tarvanel_user
    USING (Company = Main.Fun_SessionCompany() AND RefAccounting IS NULL
           AND UserID = Main.Fun_SessionUserID(Company))
    WITH CHECK (Company = Main.Fun_SessionCompany() AND RefAccounting IS NULL
                AND UserID = Main.Fun_SessionUserID(Company) AND (Main.Fun_HasRight(503) OR Main.Fun_HasRight(504)));
CREATE POLICY Steps_Delete ON Tbl_Arm_CloseAccount FOR DELETE TO tarvanel_user
    USING (Company = Main.Fun_SessionCompany() AND RefAccounting IS NULL
           AND UserID = Main.Fun_SessionUserID(Company));
