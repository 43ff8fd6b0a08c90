-- Reclassifies voucher lines against their Moein's class (p_amount above zero), or returns them to it
-- (p_amount null). A line in its own class gives p_amount, taken on the side where it has a credit (else
-- its debit), from its own class to the other; the amount must be above zero and not above what the line
-- has on that side in its own class, so no amount turns negative. Lines already reclassified, or of another company, are passed over. Returns the
-- number of lines changed.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_CashReclassify(p_company integer, p_lines integer[], p_amount numeric)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rows integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 508);
    IF p_amount IS NULL THEN
        DELETE FROM Tbl_Acc_CashCircuit r
         WHERE r.Company = p_company AND r.DRecNoCash IS NULL AND r.DRecNo = ANY (p_lines);
        GET DIAGNOSTICS v_rows = ROW_COUNT;
        RETURN v_rows;
    END IF;
    IF p_amount <= 0 THEN
        RETURN 0;
    END IF;
    WITH present AS (
        SELECT d.DRecNo, COALESCE(m.IndexCash, 1) AS Class,
               COALESCE(a.CashDebtor, 0) AS CD, COALESCE(a.CashCreditor, 0) AS CC,
               CASE WHEN a.Line IS NOT NULL THEN a.NonCashDebtor WHEN m.IndexCash = 2 THEN d.Debtor ELSE 0 END AS ND,
               CASE WHEN a.Line IS NOT NULL THEN a.NonCashCreditor WHEN m.IndexCash = 2 THEN d.Creditor ELSE 0 END AS NC
          FROM Tbl_Acc_DetailDocumentAccounting d
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
          LEFT JOIN dbo.Fun_Acc_CashAmounts(p_company) a ON a.Line = d.DRecNo
         WHERE d.Company = p_company AND d.DRecNo = ANY (p_lines) AND a.Reclassified IS NULL
    ),
    moved AS (
        SELECT c.*, c.CC <> 0 OR c.NC <> 0 AS OnCredit FROM present c
    )
    INSERT INTO Tbl_Acc_CashCircuit (Company, DRecNo, IndexCash, CashDebtor, CashCreditor, NonCashDebtor,
                                     NonCashCreditor)
    SELECT p_company, v.DRecNo, 3 - v.Class,
           CASE WHEN v.Class = 1 THEN v.CD - CASE WHEN v.OnCredit THEN 0 ELSE p_amount END
                ELSE CASE WHEN v.OnCredit THEN 0 ELSE p_amount END END,
           CASE WHEN v.Class = 1 THEN v.CC - CASE WHEN v.OnCredit THEN p_amount ELSE 0 END
                ELSE CASE WHEN v.OnCredit THEN p_amount ELSE 0 END END,
           CASE WHEN v.Class = 2 THEN v.ND - CASE WHEN v.OnCredit THEN 0 ELSE p_amount END
                ELSE CASE WHEN v.OnCredit THEN 0 ELSE p_amount END END,
           CASE WHEN v.Class = 2 THEN v.NC - CASE WHEN v.OnCredit THEN p_amount ELSE 0 END
                ELSE CASE WHEN v.OnCredit THEN p_amount ELSE 0 END END
      FROM moved v
     WHERE p_amount <= CASE WHEN v.Class = 1 THEN CASE WHEN v.OnCredit THEN v.CC ELSE v.CD END
                            ELSE CASE WHEN v.OnCredit THEN v.NC ELSE v.ND END END;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_CashReclassify FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_CashReclassify TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_CashReclassify IS
    'Reclassifies voucher lines against their Moein''s cash class, or returns them to it. Called by the cash turnover window.';
