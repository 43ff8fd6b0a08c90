-- Shop documents are sale documents of a process: a user reads a shop document, its rows, factors and
-- settlement only where the user may view its process (Sal.Fun_HiddenProcesses), as the sale documents'
-- own policy Process_Read decides; a document naming no process stays under the rules it had. Rows,
-- factors and settlements are read with their document, and a user who sees every process pays for neither.
-- (The older shop's sales are held by patch 2394.)
DROP POLICY IF EXISTS Process_Read ON Sal.Tbl_Store_HeadDocument;
CREATE POLICY Process_Read ON Sal.Tbl_Store_HeadDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (coalesce(RecNo_Process <> ALL ((SELECT Sal.Fun_HiddenProcesses())::integer[]), true));
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES
        ('sal', 'tbl_store_detaildocument', 'sal.tbl_store_headdocument', 'id', 'id_tbl_store_headdocument'),
        ('sal', 'tbl_store_detailbelong', 'sal.tbl_store_headdocument', 'id', 'id_head'),
        ('dbo', 'tbl_recieveandclearing', 'sal.tbl_store_headdocument', 'id', 'id_storehead'),
        ('dbo', 'tbl_recieveandclearingdetails', 'dbo.tbl_recieveandclearing', 'id', 'id_head')) AS v(s, t, head, k, ref)
    LOOP
        EXECUTE format('DROP POLICY IF EXISTS Process_Read ON %I.%I', r.s, r.t);
        EXECUTE format('CREATE POLICY Process_Read ON %I.%I AS RESTRICTIVE FOR SELECT TO tarvanel_user'
                       ' USING (cardinality((SELECT Sal.Fun_HiddenProcesses())::integer[]) = 0'
                       ' OR EXISTS (SELECT 1 FROM %s h WHERE h.Company = %I.Company AND h.%I = %I.%I))',
                       r.s, r.t, r.head, r.t, r.k, r.t, r.ref);
    END LOOP;
END $$;
-- A settlement's line that spends a return's credit names that return too: it is read only with it.
DROP POLICY IF EXISTS Return_Read ON Tbl_RecieveAndClearingDetails;
CREATE POLICY Return_Read ON Tbl_RecieveAndClearingDetails AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (Id_StoreHead IS NULL OR cardinality((SELECT Sal.Fun_HiddenProcesses())::integer[]) = 0
           OR EXISTS (SELECT 1 FROM Sal.Tbl_Store_HeadDocument h
                       WHERE h.Company = Tbl_RecieveAndClearingDetails.Company
                         AND h.Id = Tbl_RecieveAndClearingDetails.Id_StoreHead));
