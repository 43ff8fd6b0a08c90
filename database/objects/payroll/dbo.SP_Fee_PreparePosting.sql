-- Makes the payroll build's work tables for the session unless it has them, each refused when the user made
-- it first (Main.SP_RequireOwnTempTable): the chosen documents, their rows (the columns of
-- dbo.Fun_Fee_PayrollRows) and the other documents' lines, emptied at each commit. They stay for the
-- session, so that the build's statements keep their plans. The commit of the transaction that makes them
-- throws away every plan made in it that reads them, so the payroll documents window calls this when it
-- opens and again once its list is read: with p_plan, tables the session already had, and a user who may
-- build (right 734), the lines' statement of dbo.SP_Fee_StageVoucherLines is run over them empty, which
-- makes the plan the session's builds keep (a session's first build 79-86 → 59-68 ms by turns; a plan
-- made on the empty tables ran the bench's month as fast as one made on its rows). No index on them:
-- emptying a table at the commit rebuilds its indexes, which drops every plan that reads it.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_PreparePosting(p_company integer, p_plan boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_made boolean := false;
    v_actor record;
BEGIN
    IF to_regclass('pg_temp.tmp_fee_chosen') IS NULL THEN
        CREATE TEMP TABLE Tmp_Fee_Chosen (Kind smallint, Year smallint, Month smallint, PayDate varchar,
                                          BehoofCode integer, FiatValue varchar) ON COMMIT DELETE ROWS;
        v_made := true;
    END IF;
    IF to_regclass('pg_temp.tmp_fee_chosenrows') IS NULL THEN
        CREATE TEMP TABLE Tmp_Fee_ChosenRows ON COMMIT DELETE ROWS AS
        SELECT r.* FROM dbo.Fun_Fee_PayrollRows(NULL, NULL, NULL) r WITH NO DATA;
        v_made := true;
    END IF;
    IF to_regclass('pg_temp.tmp_fee_lines') IS NULL THEN
        CREATE TEMP TABLE Tmp_Fee_Lines (Ord bigserial, PersonelCode varchar, Debit boolean,
                                         Amount numeric, RNMoein integer, CC integer, CCGroup integer, Prj integer,
                                         PrjGroup integer, Des text, TaxLine boolean) ON COMMIT DELETE ROWS;
        v_made := true;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_Chosen');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_ChosenRows');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_Lines');
    IF p_plan AND NOT v_made AND (Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(734))
       AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Chosen)
       AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Lines) THEN
        v_actor := Clr.Fun_PostingActor(p_company);
        PERFORM dbo.SP_Fee_StageVoucherLines(v_actor.Company, v_actor.UserID, false, true);
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_PreparePosting(integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_PreparePosting(integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_PreparePosting IS
    'Makes the payroll build''s work tables for the session and, asked, plans its lines'' statement on them; called by dbo.SP_Fee_BuildPosting and by the payroll documents window.';
