-- Records a written bank file: the session user's scratch rows (Tbl_Fee_TempBankFiles) into the history
-- (Tbl_Fee_BankFiles), once every account number of them has passed dbo.Fun_Fee_BankAccountValid for the
-- account's format, and makes them the user's written lines (Tbl_Fee_BankFileLines, in place of the last
-- file's): one a person and account whose net sum is above 0, numbered by name and account, the order the
-- file is written in. Needs right 773 and the session's own company. Result: the number of rows kept.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveBankFile(p_company integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_bad text;
    v_rows integer;
BEGIN
    PERFORM Clr.SP_RequireRight(773);
    SELECT string_agg(t.PersonelCode || ' (' || t.AccountNumber || ')', ', ' ORDER BY t.PersonelCode) INTO v_bad
      FROM Tbl_Fee_TempBankFiles t JOIN Tbl_Fee_DefineAccount d ON d.Company = t.Company AND d.RecNo = t.RNAccount
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID
       AND NOT dbo.Fun_Fee_BankAccountValid(t.AccountNumber, d.IndexAccount);
    IF v_bad IS NOT NULL THEN
        RAISE EXCEPTION '%', 'شماره حساب نامعتبر : ' || v_bad USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO Tbl_Fee_BankFiles (Company, RNAccount, AccountNumber, PersonelCode, Year, Month, Pay, PayDate,
                                   KindIndex, CodeInsurance, EmployeeCode)
    SELECT t.Company, t.RNAccount, t.AccountNumber, t.PersonelCode, t.Year, t.Month, t.Pay, t.PayDate, t.KindIndex,
           t.CodeInsurance, t.EmployeeCode
      FROM Tbl_Fee_TempBankFiles t WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    DELETE FROM Tbl_Fee_BankFileLines l WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID;
    INSERT INTO Tbl_Fee_BankFileLines (Company, UserID, RowNo, RNAccount, AccountNumber, PersonelName, NamePersonel,
                                       FamilyPersonel, NationalCode, Pay)
    SELECT v_actor.Company, v_actor.UserID,
           row_number() OVER (ORDER BY g.PersonelName, g.AccountNumber, g.NationalCode, g.NamePersonel, g.FamilyPersonel),
           g.RNAccount, g.AccountNumber, g.PersonelName, g.NamePersonel, g.FamilyPersonel, g.NationalCode, g.Pay
      FROM (SELECT min(t.RNAccount) AS RNAccount, t.AccountNumber, t.PersonelName, t.NamePersonel, t.FamilyPersonel,
                   t.NationalCode, sum(t.Pay) AS Pay
              FROM Tbl_Fee_TempBankFiles t WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID
             GROUP BY t.AccountNumber, t.PersonelName, t.NamePersonel, t.FamilyPersonel, t.NationalCode
            HAVING sum(t.Pay) > 0) g;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveBankFile(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveBankFile(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveBankFile IS
    'Records a written bank file''s rows in the history and its lines. Called by the bank-file window.';
