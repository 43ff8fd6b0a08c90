-- The treasury's remaining child rows are read with the record they belong to, whose bank-access policy
-- decides, as 2991 does for lines and articles: a voucher's link to a treasury document, a document's
-- settled purposes, a payment request line's chosen documents and its approvals, and a reconciliation's
-- staged items. A user who may read every account pays for no probe.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES
        ('dbo', 'tbl_exr_detaildocuments', 'advertrecno', 'dbo', 'tbl_exr_headdocument', 'recno'),
        ('dbo', 'tbl_exr_exchequerpurpose', 'refrecno', 'dbo', 'tbl_exr_headdocument', 'recno'),
        ('dbo', 'tbl_exr_selectforpayment', 'refrecno', 'dbo', 'tbl_exr_requestfromexchequerdetails', 'id'),
        ('dbo', 'tbl_exr_requestfromexchequersecondersdetails', 'drefid', 'dbo',
         'tbl_exr_requestfromexchequerdetails', 'id'),
        ('exr', 'tbl_varianceworkitem', 'userid', 'exr', 'tbl_variancework', 'userid'))
        AS v(s, t, ref, ps, parent, pkey)
    LOOP
        EXECUTE format('DROP POLICY IF EXISTS Record_Read ON %I.%I', r.s, r.t);
        EXECUTE format('CREATE POLICY Record_Read ON %I.%I AS RESTRICTIVE FOR SELECT TO tarvanel_user'
                       ' USING (cardinality((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]) = 0'
                       ' OR EXISTS (SELECT 1 FROM %I.%I p WHERE p.Company = %I.Company AND p.%I = %I.%I))',
                       r.s, r.t, r.ps, r.parent, r.t, r.pkey, r.t, r.ref);
    END LOOP;
END $$;
