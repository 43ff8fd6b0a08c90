-- The session user's scratch rows of a bank file (Tbl_Fee_TempBankFiles). Mode 1 empties them; mode 0 adds
-- one payment's rows (p_kind, p_year, p_month, p_paydate, p_order the item of a payment outside the work
-- record; with p_split only its rows of p_employee and p_insurance): each person with net pay of it who has
-- a bank account (Tbl_Fee_PersonelAccount) under the payroll bank account p_account, only the person's
-- default account (Active 1) when p_default is 1, with the person's names and national code. Needs right
-- 773 and the session's own company. Rows carry KindIndex p_kind - 1, as the history keeps it.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_BankFilesSelectToSave(p_company integer, p_user integer, p_kind integer,
                                                            p_account integer, p_year integer, p_month integer,
                                                            p_paydate varchar, p_order integer, p_default integer,
                                                            p_split integer, p_employee integer,
                                                            p_insurance integer, p_mode integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_date varchar := CASE WHEN p_kind = 1 THEN p_year || '/' || lpad(p_month::text, 2, '0') || '/01' ELSE p_paydate END;
    -- The payroll rows read for the payment alone, not the company's whole history: a payment outside the
    -- work record by its pay date, every other kind by its payroll month.
    v_from varchar := CASE WHEN p_kind = 2 THEN p_paydate ELSE p_year || '/' || lpad(p_month::text, 2, '0') || '/00' END;
    v_to varchar := CASE WHEN p_kind = 2 THEN p_paydate ELSE p_year || '/' || lpad(p_month::text, 2, '0') || '/99' END;
BEGIN
    PERFORM Clr.SP_RequireRight(773);
    IF p_user IS DISTINCT FROM v_actor.UserID THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_mode = 1 THEN
        DELETE FROM Tbl_Fee_TempBankFiles t WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID;
        RETURN;
    END IF;
    INSERT INTO Tbl_Fee_TempBankFiles (Company, UserID, RNAccount, AccountNumber, PersonelCode, PersonelName,
                                       NamePersonel, FamilyPersonel, NationalCode, Year, Month, Pay, PayDate,
                                       KindIndex, CodeInsurance, EmployeeCode)
    SELECT v_actor.Company, v_actor.UserID, p_account, a.AccountNumber, r.PersonelCode,
           btrim(coalesce(pa.NamePersona, '') || ' ' || coalesce(pa.FamilyPersona, '')), pa.NamePersona,
           pa.FamilyPersona, p.NationalCode, r.Year, r.Month, r.Pay,
           CASE WHEN r.PayDate = '' THEN v_date ELSE r.PayDate END, p_kind - 1, coalesce(r.CodeInsurance, 0),
           coalesce(r.EmployeeCode, 0)
      FROM dbo.Fun_Fee_PayrollRows(v_actor.Company, v_from, v_to) r
      JOIN Tbl_Fee_DefinePersonel p ON p.Company = v_actor.Company AND p.PersonelCode = r.PersonelCode
      LEFT JOIN Tbl_Acc_DefinePersona pa ON pa.Company = p.Company AND pa.RecNo = p.RNFormal
      JOIN LATERAL (SELECT x.AccountNumber FROM Tbl_Fee_PersonelAccount x
                     WHERE x.Company = v_actor.Company AND x.PersonelCode = r.PersonelCode AND x.RNAccount = p_account
                       AND (p_default <> 1 OR x.Active = 1)
                     ORDER BY x.Active DESC, x.RowNo LIMIT 1) a ON true
     WHERE r.Kind = p_kind AND r.Year = p_year AND r.Month = p_month
       AND (p_kind = 1 OR r.PayDate = p_paydate) AND r.BehoofCode = coalesce(p_order, 0)
       AND (p_split <> 1 OR (coalesce(r.EmployeeCode, 0) = p_employee AND coalesce(r.CodeInsurance, 0) = p_insurance));
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_BankFilesSelectToSave(integer, integer, integer, integer, integer, integer, varchar,
                                                       integer, integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_BankFilesSelectToSave(integer, integer, integer, integer, integer, integer,
                                                          varchar, integer, integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_BankFilesSelectToSave IS
    'Empties or fills the session user''s scratch rows of a bank file; the contract is in the file''s head. Called by the bank-file window.';
