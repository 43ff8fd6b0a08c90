-- Clears the session user's written lines of the last bank file (Tbl_Fee_BankFileLines); the history stays.
-- Needs right 773 and the session's own company.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ClearBankFileLines(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
BEGIN
    PERFORM Clr.SP_RequireRight(773);
    DELETE FROM Tbl_Fee_BankFileLines l WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ClearBankFileLines(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ClearBankFileLines(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_ClearBankFileLines IS
    'Clears the user''s written lines of the last bank file. Called by the bank-file window.';
