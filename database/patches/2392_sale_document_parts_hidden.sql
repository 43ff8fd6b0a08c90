-- What else belongs to a sale document is hidden with it: the gifts of its quantity factors, where it came
-- from and its export information are read only where the user may read the document (its process, the
-- policy Process_Read of the headers), as its rows and factors are.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES ('tbl_detailqtybelong', 'refrecno'), ('tbl_documentorigin', 'refrecno'),
                                   ('tbl_exportinformations', 'saladvert')) AS v(t, ref)
    LOOP
        EXECUTE format('DROP POLICY IF EXISTS Process_Read ON sal.%I', r.t);
        EXECUTE format('CREATE POLICY Process_Read ON sal.%I AS RESTRICTIVE FOR SELECT TO tarvanel_user'
                       ' USING (cardinality((SELECT Sal.Fun_HiddenProcesses())::integer[]) = 0'
                       ' OR EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h WHERE h.Company = %I.Company'
                       ' AND h.RecNo = %I.%I))', r.t, r.t, r.t, r.ref);
    END LOOP;
END $$;
