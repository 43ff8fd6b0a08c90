-- Saves lines a server function built (p_lines: a JSON array of rows of dbo.Fun_Arm_YearBalances' shape,
-- in the head company's chart) as a temporary group-ledger voucher of p_company through the group's voucher
-- save (dbo.SP_Arm_SaveDocument: its right 455, numbers, lock and rules), then marks its system kind. The
-- user's scratch lines of a voucher being entered step aside and come back as they were. In the caller's
-- transaction; returns the voucher's key and reference number.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_SaveGivenLines(p_company integer, p_fiscalyear varchar, p_date varchar,
                                                     p_species integer, p_documentdes text, p_des text,
                                                     p_arm integer, p_system integer, p_lines jsonb,
                                                     OUT RecNo integer, OUT AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer := coalesce(Main.Fun_SessionUserID(p_company), 0);
    v_kept jsonb;
BEGIN
    SELECT jsonb_agg(to_jsonb(t)) INTO v_kept FROM Tbl_Arm_AccountingDocumentIssueTemp t
     WHERE t.Company = p_company AND t.UserID = v_user;
    DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp t WHERE t.Company = p_company AND t.UserID = v_user;
    INSERT INTO Tbl_Arm_AccountingDocumentIssueTemp (
        Company, UserID, ChartCompany, Row, DRecNo, SaveRecord, RNMoein, CodeMoein, StateFormal, RNOther, RNPersona,
        RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash, RNSaleGroupObject, RNSaleGroupCustomer,
        RNCostCenter, RNProject, Des, Debtor, Creditor, VDebtor, VCreditor, CurEqualRate, DRNArm,
        RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal)
    SELECT p_company, v_user, p_company, r.Ordinal, 0, 1, r.RNMoein, m.CodeMoein, r.StateFormal, r.RNOther,
           r.RNPersona, r.RNCompany, r.RNCredibility, r.RNAccountBank, r.RNCellar, r.RNAsset, r.RNCash,
           r.RNSaleGroupObject, r.RNSaleGroupCustomer, r.RNCostcenter, r.RNProject, p_des, r.Debtor, r.Creditor,
           0, 0, 0, nullif(p_arm, 0), r.RNGroupFormal, r.RNGroupCostFormal, r.RNGroupProjectFormal
      FROM jsonb_to_recordset(p_lines) AS r(Ordinal integer, RNMoein integer, StateFormal integer,
                                            RNOther integer, RNPersona integer, RNCompany integer,
                                            RNCredibility integer, RNAccountBank integer, RNCellar integer,
                                            RNAsset integer, RNCash integer, RNSaleGroupObject integer,
                                            RNSaleGroupCustomer integer, RNCostcenter integer, RNProject integer,
                                            RNGroupFormal integer, RNGroupCostFormal integer,
                                            RNGroupProjectFormal integer, Debtor numeric, Creditor numeric)
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = r.RNMoein;
    SELECT s.RecNo, s.AdvertNo INTO RecNo, AdvertNo
      FROM dbo.SP_Arm_SaveDocument(p_company, 0, 2, p_fiscalyear, p_date, p_species, p_documentdes, 0, p_arm) s;
    UPDATE Tbl_Arm_HeadDocumentAccounting h SET SystemDocument = p_system
     WHERE h.Company = p_company AND h.RecNo = SP_Arm_SaveGivenLines.RecNo;
    DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp t WHERE t.Company = p_company AND t.UserID = v_user;
    INSERT INTO Tbl_Arm_AccountingDocumentIssueTemp
    SELECT r.* FROM jsonb_populate_recordset(NULL::Tbl_Arm_AccountingDocumentIssueTemp, v_kept) r;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_SaveGivenLines(integer, varchar, varchar, integer, text, text, integer, integer,
                                                 jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Arm_SaveGivenLines IS
    'Saves server-built lines as a temporary group voucher through the group voucher save, the user''s scratch lines kept. Called by the group''s closing and year-end functions.';
