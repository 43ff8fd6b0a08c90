-- Makes the payroll build's work tables for the session unless it has them, each refused when the user made
-- it first (Main.SP_RequireOwnTempTable): the chosen documents, their rows (the columns of
-- dbo.Fun_Fee_PayrollRows) and the other documents' lines, emptied at each commit. They stay for the
-- session, so that the build's statements keep their plans (the lines' statement of
-- dbo.SP_Fee_StageVoucherLines took 5.6-6.5 ms to plan). The commit of the transaction that makes them
-- throws away every plan made in it that reads them, so the payroll documents window makes them when it
-- opens: the session's first build then plans once and keeps it, and makes no table. No index on them:
-- emptying a table at the commit rebuilds its indexes, which drops every plan that reads it.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_PreparePosting()
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF to_regclass('pg_temp.tmp_fee_chosen') IS NULL THEN
        CREATE TEMP TABLE Tmp_Fee_Chosen (Kind smallint, Year smallint, Month smallint, PayDate varchar,
                                          BehoofCode integer, FiatValue varchar) ON COMMIT DELETE ROWS;
    END IF;
    IF to_regclass('pg_temp.tmp_fee_chosenrows') IS NULL THEN
        CREATE TEMP TABLE Tmp_Fee_ChosenRows ON COMMIT DELETE ROWS AS
        SELECT r.* FROM dbo.Fun_Fee_PayrollRows(NULL, NULL, NULL) r WITH NO DATA;
    END IF;
    IF to_regclass('pg_temp.tmp_fee_lines') IS NULL THEN
        CREATE TEMP TABLE Tmp_Fee_Lines (Ord bigserial, PersonelCode varchar, Debit boolean,
                                         Amount numeric, RNMoein integer, CC integer, CCGroup integer, Prj integer,
                                         PrjGroup integer, Des text, TaxLine boolean) ON COMMIT DELETE ROWS;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_Chosen');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_ChosenRows');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_Lines');
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_PreparePosting() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_PreparePosting() TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_PreparePosting IS
    'Makes the payroll build''s work tables for the session; called by dbo.SP_Fee_BuildPosting and by the payroll documents window when it opens.';
