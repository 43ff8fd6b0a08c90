-- No writer takes more from a basis row than it holds: after a statement writes sale rows built on basis
-- rows, those basis rows are locked (FOR NO KEY UPDATE, in key order, as the save locks them) and what is
-- open on each (Sal.Fun_BasisOpen, every row not void counted, returns against returns) must not be below
-- zero; nor, for service rows measured by a warehouse row's attributes, what is open of the service
-- (Sal.Fun_AttributeServiceOpen). The save refuses first with the row's own message (Sal.SP_CheckBasisRows); this holds for direct
-- writes of every role.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailDocument_Basis()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
BEGIN
    -- Most statements write rows built on no basis: they pay neither the look-ups below nor the planning
    -- of each (about 0.2 ms a save).
    IF NOT EXISTS (SELECT 1 FROM new_rows n WHERE n.RecNoAdvert IS NOT NULL) THEN
        RETURN NULL;
    END IF;
    -- The basis rows, each found by its key and locked, a key at a time in key order: a lock over the
    -- statement's rows at once was planned as a read of the company's rows with the new rows read again for
    -- each. (The company as `+ 0` is checked on what the key's index finds, below the lock: the lock takes
    -- that company's row alone, and rechecks it on the row's latest version.) Planned at each call
    -- (EXECUTE): a plan kept from the session's first, small statement found each key by a scan of the
    -- whole (company, row) key, the key-first index passed over while the table was small, and read the
    -- table's key once per basis row of a later import (100,000 rows: 256 s of a 269 s statement).
    EXECUTE 'SELECT 1
      FROM (SELECT DISTINCT n.Company, n.RecNoAdvert FROM new_rows n
             WHERE n.IndexAdvert BETWEEN 3000 AND 3499 AND n.RecNoAdvert IS NOT NULL
             ORDER BY n.Company, n.RecNoAdvert) k
     CROSS JOIN LATERAL (SELECT 1 FROM Sal.Tbl_DetailDocument d
                          WHERE d.DRecNo = k.RecNoAdvert AND d.Company + 0 = k.Company FOR NO KEY UPDATE) d';
    EXECUTE 'SELECT 1
      FROM (SELECT DISTINCT n.Company, n.RecNoAdvert FROM new_rows n
             WHERE n.IndexAdvert NOT BETWEEN 3000 AND 3499 AND n.RecNoAdvert IS NOT NULL
             ORDER BY n.Company, n.RecNoAdvert) k
     CROSS JOIN LATERAL (SELECT 1 FROM Tbl_Clr_DetailDocument w
                          WHERE w.DRecNo = k.RecNoAdvert AND w.Company + 0 = k.Company FOR NO KEY UPDATE) w';
    SELECT n.Row, n.DRecNo, n.RefRecNo, o.OpenQty INTO v_bad
      FROM new_rows n
      LEFT JOIN LATERAL (SELECT * FROM Sal.Tbl_HeadDocument nh WHERE nh.RecNo = n.RefRecNo OFFSET 0) nh
          ON nh.Company = n.Company
      LEFT JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineProcess np WHERE np.RecNo = nh.RefProcess OFFSET 0) np
          ON np.Company = nh.Company
     CROSS JOIN LATERAL Sal.Fun_BasisOpen(n.Company, n.IndexAdvert, ARRAY[n.RecNoAdvert], 0,
                                          coalesce(np.IndexTypeProcess, 1) = 2) o
     WHERE n.RecNoAdvert IS NOT NULL AND coalesce(n.DIndexStatus, 1) <> 3 AND o.OpenQty < 0
       AND NOT Sal.Fun_IsAttributeServiceRow(n.Company, n.IndexAdvert, n.RecNoAdvert, n.KindOfService)
     ORDER BY n.Company, n.RefRecNo, n.Row LIMIT 1;
    IF NOT FOUND THEN
        SELECT n.Row, n.DRecNo, n.RefRecNo, o.OpenQty INTO v_bad
          FROM new_rows n
         CROSS JOIN LATERAL Sal.Fun_AttributeServiceOpen(n.Company, ARRAY[n.RecNoAdvert], ARRAY[n.RNObject]) o
         WHERE n.RecNoAdvert IS NOT NULL AND coalesce(n.DIndexStatus, 1) <> 3 AND o.OpenQty < 0
           AND Sal.Fun_IsAttributeServiceRow(n.Company, n.IndexAdvert, n.RecNoAdvert, n.KindOfService)
         ORDER BY n.Company, n.RefRecNo, n.Row LIMIT 1;
    END IF;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'مقدار ردیف ' || coalesce(v_bad.Row::text, '') || ' بیشتر از مانده ردیف مبنا است.'
            USING ERRCODE = 'check_violation',
                  DETAIL = format('row %s of document %s', v_bad.DRecNo, v_bad.RefRecNo);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailDocument_Basis() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailDocument_BasisInsert AFTER INSERT ON Sal.Tbl_DetailDocument
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailDocument_Basis();
CREATE OR REPLACE TRIGGER Trg_DetailDocument_BasisUpdate AFTER UPDATE ON Sal.Tbl_DetailDocument
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailDocument_Basis();

COMMENT ON FUNCTION Sal.Trg_DetailDocument_Basis IS
    'Refuses sale rows that take more from a basis row than is open on it, once per statement. Trigger function of Trg_DetailDocument_BasisInsert and Trg_DetailDocument_BasisUpdate on Sal.Tbl_DetailDocument.';
COMMENT ON TRIGGER Trg_DetailDocument_BasisInsert ON Sal.Tbl_DetailDocument IS
    'Basis rows are never taken beyond their quantity (Sal.Trg_DetailDocument_Basis).';
COMMENT ON TRIGGER Trg_DetailDocument_BasisUpdate ON Sal.Tbl_DetailDocument IS
    'Basis rows are never taken beyond their quantity (Sal.Trg_DetailDocument_Basis).';
