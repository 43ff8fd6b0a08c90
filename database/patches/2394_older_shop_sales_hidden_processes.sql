-- The older shop's sales are sale documents of the processes they were paid and returned under: a user
-- reads a paid or returned sale, its rows, factors, answers, gifts and warehouse notes only where the user
-- may view those processes, as the sale documents' policy Process_Read decides, or is a cashier of them
-- (Sal.Tbl_Store_ProcessUser), whom the older shop window lets pay and return under them. An open sale names
-- no process and stays under the rules it had.

-- The processes hidden from the session's user (Sal.Fun_HiddenProcesses) less those it is a cashier of.
CREATE OR REPLACE FUNCTION Sal.Fun_HiddenStoreSalProcesses()
RETURNS integer[] LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_hidden integer[] := Sal.Fun_HiddenProcesses();
BEGIN
    IF cardinality(v_hidden) = 0 THEN
        RETURN v_hidden;
    END IF;
    RETURN coalesce((
        SELECT array_agg(h ORDER BY h) FROM unnest(v_hidden) h
         WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_Store_ProcessUser u
                            WHERE u.Company = Main.Fun_SessionCompany() AND u.RefProcess = h
                              AND u.UserId = Main.Fun_SessionUserID(Main.Fun_SessionCompany()))), '{}');
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_HiddenStoreSalProcesses() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_HiddenStoreSalProcesses() TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_HiddenStoreSalProcesses IS
    'The processes whose older shop sales the session user may not read: hidden processes it is no cashier of. Called by the row security of the older shop''s sale tables.';

DROP POLICY IF EXISTS Process_Read ON Sal.Tbl_StoreSal;
CREATE POLICY Process_Read ON Sal.Tbl_StoreSal AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (coalesce(RefProcess <> ALL ((SELECT Sal.Fun_HiddenStoreSalProcesses())::integer[]), true)
           AND coalesce(RefRejectProcess <> ALL ((SELECT Sal.Fun_HiddenStoreSalProcesses())::integer[]), true));
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES ('tbl_storesal_list', 'refrecno'), ('tbl_storesal_avamel', 'refrecno'),
                                   ('tbl_storesal_paramvalues', 'recno'), ('tbl_storesal_cellardocument', 'refrecno'),
                                   ('tbl_storesal_detailqtybelong', 'refrecno')) AS v(t, ref)
    LOOP
        EXECUTE format('DROP POLICY IF EXISTS Process_Read ON sal.%I', r.t);
        EXECUTE format('CREATE POLICY Process_Read ON sal.%I AS RESTRICTIVE FOR SELECT TO tarvanel_user'
                       ' USING (cardinality((SELECT Sal.Fun_HiddenStoreSalProcesses())::integer[]) = 0'
                       ' OR EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal h WHERE h.Company = %I.Company'
                       ' AND h.RecNo = %I.%I))', r.t, r.t, r.t, r.ref);
    END LOOP;
END $$;
