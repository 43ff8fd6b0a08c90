-- Refuses a statement's rows of an unknown domain or kind, and a user who may neither enter (14070) nor
-- change (14071) statements.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_BankFileEntry(p_domain integer, p_kind integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_domain IS NULL OR p_domain NOT IN (1, 2) OR p_kind IS NULL OR p_kind NOT BETWEEN 0 AND 2 THEN
        RAISE EXCEPTION 'نوع صورتحساب نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT (Main.Fun_HasRight(14070) OR Main.Fun_HasRight(14071)) THEN
        PERFORM Clr.SP_RequireRight(14070);
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Loan_BankFileEntry(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Loan_BankFileEntry IS
    'The domain, kind and rights a statement''s rows are entered under. Called by dbo.SP_Loan_InsertBankFile and dbo.SP_Loan_SaveDetailFiles.';
