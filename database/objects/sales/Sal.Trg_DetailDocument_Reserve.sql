-- Sale rows added, deleted, or changed in what a reservation reads (item, kind, warehouse, main-unit
-- quantity, status, document) move the kept reserved stock (Sal.SP_KeepReservedStock), for every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailDocument_Reserve()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v record;
BEGIN
    -- Each operation reads only the transition tables it has.
    IF TG_OP = 'INSERT' THEN
        -- A new row can hold a reserve only under a header that reserves (Sal.Fun_RowReservation): the
        -- others only give back what a row of their key held before, so the reservation's look-ups a row are
        -- asked of the first alone, with one header read a document. Headers by the key alone, as the
        -- reservation reads them.
        FOR v IN WITH d AS (SELECT DISTINCT n.Company, n.RefRecNo FROM Sal_New_Rows n),
                      r AS (SELECT d.Company, d.RefRecNo FROM d
                             WHERE EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                                            WHERE h.RecNo = d.RefRecNo AND h.Company + 0 = d.Company
                                              AND h.Reserve = 1))
                 SELECT n.Company, array_agg(n.DRecNo ORDER BY n.DRecNo) AS Rows,
                        coalesce(array_agg(n.DRecNo ORDER BY n.DRecNo)
                                     FILTER (WHERE (n.Company, n.RefRecNo) IN (SELECT r.Company, r.RefRecNo FROM r)),
                                 '{}') AS MayHold
                   FROM Sal_New_Rows n GROUP BY n.Company ORDER BY n.Company LOOP
            PERFORM Sal.SP_KeepReservedStock(v.Company, v.Rows, v.MayHold);
        END LOOP;
    ELSIF TG_OP = 'DELETE' THEN
        FOR v IN SELECT o.Company, array_agg(o.DRecNo ORDER BY o.DRecNo) AS Rows FROM Sal_Old_Rows o
                  GROUP BY o.Company ORDER BY o.Company LOOP
            PERFORM Sal.SP_KeepReservedStock(v.Company, v.Rows);
        END LOOP;
    ELSE
        -- New rows that no old row of their key read the same, and old rows whose key is gone: asked by set
        -- differences, which no plan makes grow with the square of the rows (the plan is kept from the
        -- session's first, small, statement).
        FOR v IN
            WITH k AS (
                SELECT a.Company, a.DRecNo FROM (
                    SELECT n.Company, n.DRecNo, n.RefRecNo, n.RNObject, n.KindOfService, n.RNCellar, n.PriQty,
                           n.DIndexStatus
                      FROM Sal_New_Rows n
                    EXCEPT
                    SELECT o.Company, o.DRecNo, o.RefRecNo, o.RNObject, o.KindOfService, o.RNCellar, o.PriQty,
                           o.DIndexStatus
                      FROM Sal_Old_Rows o) a
                UNION
                (SELECT o.Company, o.DRecNo FROM Sal_Old_Rows o
                 EXCEPT
                 SELECT n.Company, n.DRecNo FROM Sal_New_Rows n))
            SELECT k.Company, array_agg(k.DRecNo ORDER BY k.DRecNo) AS Rows FROM k GROUP BY k.Company ORDER BY k.Company
        LOOP
            PERFORM Sal.SP_KeepReservedStock(v.Company, v.Rows);
        END LOOP;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailDocument_Reserve() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailDocument_Reserve_Insert AFTER INSERT ON Sal.Tbl_DetailDocument
    REFERENCING NEW TABLE AS Sal_New_Rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailDocument_Reserve();
CREATE OR REPLACE TRIGGER Trg_DetailDocument_Reserve_Update AFTER UPDATE ON Sal.Tbl_DetailDocument
    REFERENCING OLD TABLE AS Sal_Old_Rows NEW TABLE AS Sal_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailDocument_Reserve();
CREATE OR REPLACE TRIGGER Trg_DetailDocument_Reserve_Delete AFTER DELETE ON Sal.Tbl_DetailDocument
    REFERENCING OLD TABLE AS Sal_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailDocument_Reserve();

COMMENT ON FUNCTION Sal.Trg_DetailDocument_Reserve IS
    'Moves the kept reserved stock by the change of sale rows. Trigger function of Trg_DetailDocument_Reserve_Insert, _Update and _Delete.';
COMMENT ON TRIGGER Trg_DetailDocument_Reserve_Insert ON Sal.Tbl_DetailDocument IS 'Moves the kept reserved stock (Sal.Trg_DetailDocument_Reserve).';
COMMENT ON TRIGGER Trg_DetailDocument_Reserve_Update ON Sal.Tbl_DetailDocument IS 'Moves the kept reserved stock (Sal.Trg_DetailDocument_Reserve).';
COMMENT ON TRIGGER Trg_DetailDocument_Reserve_Delete ON Sal.Tbl_DetailDocument IS 'Moves the kept reserved stock (Sal.Trg_DetailDocument_Reserve).';
