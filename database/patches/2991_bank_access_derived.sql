-- A bank account a user may not read (the policy Access_Read of Tbl_Acc_DefineAccountBank) is hidden
-- from that user wherever it shows: the treasury documents and lines that name it, their articles and
-- attachments, its cheque books and their leaves, its statements, reconciliations and their lines, its
-- kept balance and overview movements, and the access rows and scratch rows that name it. A row that names
-- two accounts is read only when both are readable. The policies ask the hidden accounts once per
-- statement (an array from a definer function in a sub-select) and the documents of those accounts once
-- (a hashed set), never a function per row. The treasury's definer functions, which pass by row security,
-- filter by the same accounts themselves. Cash boxes are not hidden: a box is restricted only in the
-- overview, under the company's access switch (Exr.Fun_AccessSwitch).

-- The session user's hidden bank accounts of the session's company: the accounts the user has no access
-- row for, none for a user with right 7151 and for the installation role. Never null, so that a policy's
-- "<> ALL" stays true or false.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_HiddenAccountsBank()
RETURNS integer[] LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce((
        SELECT array_agg(a.RecNo ORDER BY a.RecNo)
          FROM dbo.Tbl_Main_DefineUser u
          JOIN dbo.Tbl_Acc_DefineAccountBank a ON a.Company = u.Company
         WHERE u.SQLUserName = session_user::text AND u.Active = 1
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineAccessUser r
                            WHERE r.Company = u.Company AND r.UserID = u.UserID AND r.StateIndex = 7151)
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_AccessAccountBank x
                            WHERE x.Company = u.Company AND x.RefAccount = a.RecNo AND x.UserID = u.UserID)),
        '{}')
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_HiddenAccountsBank() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_HiddenAccountsBank() TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_HiddenAccountsBank IS
    'The bank accounts the session user may not read. Called by the bank-access policies and the treasury''s definer readers.';

-- The documents of the hidden accounts are found by the accounts.
CREATE INDEX IF NOT EXISTS Tbl_Exr_HeadDocument_Bank ON Tbl_Exr_HeadDocument (Company, RNAccountBank)
    WHERE RNAccountBank IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Exr_HeadDocument_FormalBank ON Tbl_Exr_HeadDocument (Company, RNAccountBank_Formal)
    WHERE RNAccountBank_Formal IS NOT NULL;

-- The records of table p_table ('document' treasury headers, 'book' cheque books, 'statement' bank
-- statements, 'reconciliation' reconciliations) that name a bank account the session user may not read,
-- in the session's company. The lines of those records are hidden with them.
CREATE OR REPLACE FUNCTION Exr.Fun_BankHiddenRecords(p_table text)
RETURNS SETOF integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp
ROWS 100 AS $$
DECLARE
    v_hidden integer[] := dbo.Fun_Acc_HiddenAccountsBank();
    v_company integer := Main.Fun_SessionCompany();
BEGIN
    IF cardinality(v_hidden) = 0 THEN
        RETURN;
    END IF;
    IF p_table = 'document' THEN
        RETURN QUERY SELECT h.RecNo FROM Tbl_Exr_HeadDocument h
                      WHERE h.Company = v_company AND h.RNAccountBank = ANY (v_hidden)
                     UNION
                     SELECT h.RecNo FROM Tbl_Exr_HeadDocument h
                      WHERE h.Company = v_company AND h.RNAccountBank_Formal = ANY (v_hidden);
    ELSIF p_table = 'book' THEN
        RETURN QUERY SELECT b.RecNo FROM Tbl_Exr_DefineCheque b
                      WHERE b.Company = v_company AND b.RNAccountBank = ANY (v_hidden);
    ELSIF p_table = 'statement' THEN
        RETURN QUERY SELECT i.RecNo FROM Tbl_Exr_HeadInvoice i
                      WHERE i.Company = v_company AND i.RNAccountBank = ANY (v_hidden);
    ELSIF p_table = 'reconciliation' THEN
        RETURN QUERY SELECT v.RecNo FROM Tbl_Exr_HeadVariance v
                      WHERE v.Company = v_company AND v.RNAccountBank = ANY (v_hidden);
    ELSE
        RAISE EXCEPTION 'unknown table %', p_table;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_BankHiddenRecords(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_BankHiddenRecords(text) TO tarvanel_user;
COMMENT ON FUNCTION Exr.Fun_BankHiddenRecords IS
    'The headers, cheque books, statements or reconciliations of bank accounts the session user may not read. Called by the bank-access policies.';

-- Rows naming bank accounts in their own columns.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES
        ('dbo', 'Tbl_Acc_AccessAccountBank', ARRAY['RefAccount']),
        ('dbo', 'Tbl_Exr_HeadDocument', ARRAY['RNAccountBank', 'RNAccountBank_Formal']),
        ('dbo', 'Tbl_Exr_TempDetailAccounting', ARRAY['RNAccountBank']),
        ('dbo', 'Tbl_Exr_DefineCheque', ARRAY['RNAccountBank']),
        ('dbo', 'Tbl_Exr_PrintCheque', ARRAY['RNAccountBank']),
        ('dbo', 'Tbl_Exr_HeadInvoice', ARRAY['RNAccountBank']),
        ('dbo', 'Tbl_Exr_HeadVariance', ARRAY['RNAccountBank']),
        ('dbo', 'Tbl_Exr_RequestFromExchequerDetails', ARRAY['RNAccountBank']),
        ('Exr', 'Tbl_VarianceWork', ARRAY['RNAccountBank'])) AS v(s, t, cols)
    LOOP
        EXECUTE format('DROP POLICY IF EXISTS Bank_Read ON %I.%I', lower(r.s), lower(r.t));
        EXECUTE format('CREATE POLICY Bank_Read ON %I.%I AS RESTRICTIVE FOR SELECT TO tarvanel_user USING (%s)',
                       lower(r.s), lower(r.t),
                       (SELECT string_agg(format('coalesce(%I <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true)',
                                                 lower(c)),
                                          ' AND ')
                          FROM unnest(r.cols) c));
    END LOOP;
END $$;

-- Lines, articles and attachments of hidden documents, leaves of hidden books, lines of hidden statements
-- and reconciliations; treasury lines also by the accounts they name themselves.
DROP POLICY IF EXISTS Bank_Read ON Tbl_Exr_DetailDocument;
CREATE POLICY Bank_Read ON Tbl_Exr_DetailDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (coalesce(DRNAccountBank <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true)
           AND coalesce(DRNBankAccount <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true)
           AND NOT (RefRecNo IN (SELECT Exr.Fun_BankHiddenRecords('document'))));
DROP POLICY IF EXISTS Bank_Read ON Tbl_Exr_DetailAccounting;
CREATE POLICY Bank_Read ON Tbl_Exr_DetailAccounting AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (coalesce(RNAccountBank <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true)
           AND NOT (RefRecNo IN (SELECT Exr.Fun_BankHiddenRecords('document'))));
DROP POLICY IF EXISTS Bank_Read ON Exr.Tbl_AttachFileDocument;
CREATE POLICY Bank_Read ON Exr.Tbl_AttachFileDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (NOT coalesce(RefDocument IN (SELECT Exr.Fun_BankHiddenRecords('document')), false));
DROP POLICY IF EXISTS Bank_Read ON Tbl_Exr_DetailCheque;
CREATE POLICY Bank_Read ON Tbl_Exr_DetailCheque AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (NOT (RefRecNo IN (SELECT Exr.Fun_BankHiddenRecords('book'))));
DROP POLICY IF EXISTS Bank_Read ON Tbl_Exr_DetailInvoice;
CREATE POLICY Bank_Read ON Tbl_Exr_DetailInvoice AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (NOT (RefRecNo IN (SELECT Exr.Fun_BankHiddenRecords('statement'))));
DROP POLICY IF EXISTS Bank_Read ON Tbl_Exr_DetailVariance;
CREATE POLICY Bank_Read ON Tbl_Exr_DetailVariance AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (NOT (RefRecNo IN (SELECT Exr.Fun_BankHiddenRecords('reconciliation'))));

-- The kept balances of hidden accounts, and the overview's movements and month sums whose account or
-- object is one (the month sums keep 0 for none).
DROP POLICY IF EXISTS Bank_Read ON Exr.Tbl_KeptBalance;
CREATE POLICY Bank_Read ON Exr.Tbl_KeptBalance AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (IsBank = 0 OR RefAccount <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]));
DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['Tbl_TreasuryMove', 'Tbl_TreasuryMonth', 'Tbl_TreasuryMonthDelta'] LOOP
        EXECUTE format('DROP POLICY IF EXISTS Bank_Read ON Exr.%I', lower(t));
        EXECUTE format('CREATE POLICY Bank_Read ON Exr.%I AS RESTRICTIVE FOR SELECT TO tarvanel_user'
                       ' USING (coalesce(BankId <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true)'
                       ' AND coalesce(NOT (ObjKind = 7 AND ObjId = ANY ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[])), true))',
                       lower(t));
    END LOOP;
END $$;

-- The account table itself asks the same array, once per statement rather than a function per row.
DROP POLICY IF EXISTS Access_Read ON Tbl_Acc_DefineAccountBank;
CREATE POLICY Access_Read ON Tbl_Acc_DefineAccountBank AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RecNo <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]));
