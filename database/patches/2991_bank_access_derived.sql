-- A bank account a user may not read (the policy Access_Read of Tbl_Acc_DefineAccountBank) is hidden
-- from that user wherever it shows: the treasury documents and lines that name it, their articles and
-- attachments, its cheque books and their leaves, its statements, reconciliations and their lines, its
-- kept balance and overview movements, and the access rows and scratch rows that name it. A row that names
-- two accounts is read only when both are readable. The policies ask the hidden accounts once per
-- statement (an array from a definer function in a sub-select), never a function per row; a line is read
-- with the record it belongs to, whose own policies decide (an index probe for a few lines, a hashed set of
-- the readable records for many), and a user who may read every account pays for neither. The treasury's
-- definer functions, which pass by row security, filter by the same accounts themselves. Cash boxes are
-- not hidden: a box is restricted only in the overview, under the company's access switch
-- (Exr.Fun_AccessSwitch).

-- The session user's hidden bank accounts of the session's company: the accounts the user has no access
-- row for, none for a user with right 7151 and for the installation role. Never null, so that a policy's
-- "<> ALL" stays true or false. PL/pgSQL keeps its plan for the session: every statement over the
-- policies' tables asks it.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_HiddenAccountsBank()
RETURNS integer[] LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN coalesce((
        SELECT array_agg(a.RecNo ORDER BY a.RecNo)
          FROM dbo.Tbl_Main_DefineUser u
          JOIN dbo.Tbl_Acc_DefineAccountBank a ON a.Company = u.Company
         WHERE u.SQLUserName = session_user::text AND u.Active = 1
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineAccessUser r
                            WHERE r.Company = u.Company AND r.UserID = u.UserID AND r.StateIndex = 7151)
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_AccessAccountBank x
                            WHERE x.Company = u.Company AND x.RefAccount = a.RecNo AND x.UserID = u.UserID)),
        '{}');
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_HiddenAccountsBank() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_HiddenAccountsBank() TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_HiddenAccountsBank IS
    'The bank accounts the session user may not read. Called by the bank-access policies and the treasury''s definer readers.';

-- One account's question asks the same list.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_AccountBankReadable(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(p_company = Main.Fun_SessionCompany(), false)
           AND EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineAccountBank a WHERE a.Company = p_company AND a.RecNo = p_recno)
           AND NOT p_recno = ANY (dbo.Fun_Acc_HiddenAccountsBank())
$$;
COMMENT ON FUNCTION dbo.Fun_Acc_AccountBankReadable IS
    'Whether the user of the session own role may read a bank account. Called by the treasury''s save and list functions.';

-- Rows naming bank accounts in their own columns.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES
        ('dbo', 'tbl_acc_accessaccountbank', ARRAY['refaccount']),
        ('dbo', 'tbl_exr_headdocument', ARRAY['rnaccountbank', 'rnaccountbank_formal']),
        ('dbo', 'tbl_exr_tempdetailaccounting', ARRAY['rnaccountbank']),
        ('dbo', 'tbl_exr_definecheque', ARRAY['rnaccountbank']),
        ('dbo', 'tbl_exr_printcheque', ARRAY['rnaccountbank']),
        ('dbo', 'tbl_exr_headinvoice', ARRAY['rnaccountbank']),
        ('dbo', 'tbl_exr_headvariance', ARRAY['rnaccountbank']),
        ('dbo', 'tbl_exr_requestfromexchequerdetails', ARRAY['rnaccountbank']),
        ('exr', 'tbl_variancework', ARRAY['rnaccountbank'])) AS v(s, t, cols)
    LOOP
        EXECUTE format('DROP POLICY IF EXISTS Bank_Read ON %I.%I', r.s, r.t);
        EXECUTE format('CREATE POLICY Bank_Read ON %I.%I AS RESTRICTIVE FOR SELECT TO tarvanel_user USING (%s)',
                       r.s, r.t,
                       (SELECT string_agg(format('coalesce(%I <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())'
                                                 '::integer[]), true)', c), ' AND ')
                          FROM unnest(r.cols) c));
    END LOOP;
END $$;

-- Lines, articles and attachments of documents, leaves of cheque books and lines of statements and
-- reconciliations are read with their record; treasury lines and articles also by the accounts they name
-- themselves.
DROP POLICY IF EXISTS Bank_Read ON Tbl_Exr_DetailDocument;
CREATE POLICY Bank_Read ON Tbl_Exr_DetailDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (coalesce(DRNAccountBank <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true)
           AND coalesce(DRNBankAccount <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true));
DROP POLICY IF EXISTS Bank_Read ON Tbl_Exr_DetailAccounting;
CREATE POLICY Bank_Read ON Tbl_Exr_DetailAccounting AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (coalesce(RNAccountBank <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true));
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES
        ('dbo', 'tbl_exr_detaildocument', 'refrecno', 'tbl_exr_headdocument'),
        ('dbo', 'tbl_exr_detailaccounting', 'refrecno', 'tbl_exr_headdocument'),
        ('exr', 'tbl_attachfiledocument', 'refdocument', 'tbl_exr_headdocument'),
        ('dbo', 'tbl_exr_detailcheque', 'refrecno', 'tbl_exr_definecheque'),
        ('dbo', 'tbl_exr_detailinvoice', 'refrecno', 'tbl_exr_headinvoice'),
        ('dbo', 'tbl_exr_detailvariance', 'refrecno', 'tbl_exr_headvariance')) AS v(s, t, ref, parent)
    LOOP
        EXECUTE format('DROP POLICY IF EXISTS Record_Read ON %I.%I', r.s, r.t);
        EXECUTE format('CREATE POLICY Record_Read ON %I.%I AS RESTRICTIVE FOR SELECT TO tarvanel_user'
                       ' USING (cardinality((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]) = 0'
                       ' OR EXISTS (SELECT 1 FROM dbo.%I p WHERE p.Company = %I.Company AND p.RecNo = %I.%I))',
                       r.s, r.t, r.parent, r.t, r.t, r.ref);
    END LOOP;
END $$;

-- The kept balances of hidden accounts, and the overview's movements and month sums whose account or
-- object is one (the month sums keep 0 for none).
DROP POLICY IF EXISTS Bank_Read ON Exr.Tbl_KeptBalance;
CREATE POLICY Bank_Read ON Exr.Tbl_KeptBalance AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (IsBank = 0 OR RefAccount <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]));
DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['tbl_treasurymove', 'tbl_treasurymonth', 'tbl_treasurymonthdelta'] LOOP
        EXECUTE format('DROP POLICY IF EXISTS Bank_Read ON exr.%I', t);
        EXECUTE format('CREATE POLICY Bank_Read ON exr.%I AS RESTRICTIVE FOR SELECT TO tarvanel_user'
                       ' USING (coalesce(BankId <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true)'
                       ' AND coalesce(NOT (ObjKind = 7 AND ObjId = ANY ((SELECT dbo.Fun_Acc_HiddenAccountsBank())'
                       '::integer[])), true))', t);
    END LOOP;
END $$;

-- The account table itself asks the same array, once per statement rather than a function per row.
DROP POLICY IF EXISTS Access_Read ON Tbl_Acc_DefineAccountBank;
CREATE POLICY Access_Read ON Tbl_Acc_DefineAccountBank AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RecNo <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]));
