-- The lines of the group-ledger vouchers of p_company's group (the company and its direct members) of a
-- fiscal year in the head company's chart: a member's Moein, detail account, cost centre and project each
-- through its standard link (RefMasterCompany = p_company, RefMasterKey), never by its bare key; the head's
-- own lines as they are. Linked is false for a line whose Moein, or a detail account, cost centre or project
-- it names, has no link into p_company's chart: such a line has no place in the head's closing vouchers and
-- is listed by dbo.SP_Arm_CheckMoeinAndRelations. Branch is the line's, else the voucher's, else 0. With
-- p_visible only the vouchers the session's user sees, without
-- the lines on bank accounts hidden from the user. A null p_fiscalyear reads every year. RNValuta is the
-- line's currency in the head's chart (null when a member's has no link; HasValuta tells it had one). Read
-- by the group's year-end functions and reviews as their owner (members' charts are read whatever the
-- caller's company). DRecNo is the line's own key in its voucher's company.
DROP FUNCTION IF EXISTS dbo.Fun_Arm_StandardLines(integer, varchar, boolean);
CREATE FUNCTION dbo.Fun_Arm_StandardLines(p_company integer, p_fiscalyear varchar, p_visible boolean)
RETURNS TABLE (VoucherCompany integer, RefRecNo integer, DocumentDate varchar, DocumentStateNo smallint,
               SystemDocument smallint, Branch integer, Linked boolean, LineMoein integer, RNMoein integer,
               StateFormal integer, RNFormal integer, RNCostcenter integer, RNProject integer, Debtor numeric,
               Creditor numeric, FiscalYear varchar, DocumentNo integer, CodeDocumentSpecies integer,
               IssuantID integer, RNValuta integer, HasValuta boolean, VDebtor numeric, VCreditor numeric,
               Des varchar, LineRow integer, DRecNo integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    -- The reader's visibility, worked out once rather than for every line.
    v_all boolean := NOT p_visible OR Main.Fun_IsInstallationRole();
    v_session integer := Main.Fun_SessionCompany();
    v_user integer := Main.Fun_SessionUserID(v_session);
    v_group integer[] := coalesce(dbo.Fun_Arm_GroupCompanies(v_session), '{}');
    v_arms boolean := EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = v_session);
    v_hidden integer[] := CASE WHEN p_visible THEN dbo.Fun_Acc_HiddenAccountsBank() ELSE '{}' END;
BEGIN
    RETURN QUERY SELECT * FROM dbo.Fun_Arm_StandardLinesFor(p_company, p_fiscalyear, v_all, v_session, v_user, v_group,
                                                           v_arms, v_hidden);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_StandardLines(integer, varchar, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_StandardLines IS
    'The group vouchers'' lines of a year in the head company''s chart through the standard links. Called by the group''s year-end functions.';
