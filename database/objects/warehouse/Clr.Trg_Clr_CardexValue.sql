-- Keeps Clr.Tbl_StockValue by delta in the statement that changes the priced stock card: each warehouse and
-- item moves by what its rows in the costing add less what they took away, under the figure's row lock, in
-- key order so that two writers never wait for each other in a circle. A card row that carries a voucher is
-- what the voucher holds, so for every writer it keeps its value and everything it is of; only its ranking
-- among the item's rows moves, its voucher goes only with the posting's take-back ('Clr.TakeBackPosting'),
-- and it is deleted only with a confirmed document ('Clr.DeleteConfirmed'). Checked on the statement's rows
-- as sets, only when a posted row is among them, so the pricing run pays nothing for it.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_CardexValue()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer[];
    v_cellar integer[];
    v_object integer[];
    v_qty numeric[];
    v_tot numeric[];
    v_posted boolean;
    v_back boolean;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        IF EXISTS (SELECT 1 FROM Clr_Old_Rows o WHERE coalesce(o.AdvertNo, 0) > 0) THEN
            v_posted := TG_OP = 'DELETE' AND NOT Main.Fun_RuleSwitchedOff('Clr.DeleteConfirmed');
            IF TG_OP = 'UPDATE' THEN
                v_back := Main.Fun_RuleSwitchedOff('Clr.TakeBackPosting');
                v_posted := EXISTS (
                    SELECT o.Company, o.RecNo, o.RefDRecNo, o.RefPrice, o.IndexDocument, o.IndexKind, o.RNCellar,
                           o.RNObject, o.RNService, o.Date, o.DocumentDate, o.DayNo, o.PriValue, o.ForValue, o.Value,
                           o.Tot, o.TotValuta, o.IsPrice, CASE WHEN v_back THEN 0 ELSE o.AdvertNo END
                      FROM Clr_Old_Rows o WHERE coalesce(o.AdvertNo, 0) > 0
                    EXCEPT ALL
                    SELECT n.Company, n.RecNo, n.RefDRecNo, n.RefPrice, n.IndexDocument, n.IndexKind, n.RNCellar,
                           n.RNObject, n.RNService, n.Date, n.DocumentDate, n.DayNo, n.PriValue, n.ForValue, n.Value,
                           n.Tot, n.TotValuta, n.IsPrice, CASE WHEN v_back THEN 0 ELSE n.AdvertNo END
                      FROM Clr_New_Rows n);
            END IF;
            IF v_posted THEN
                RAISE EXCEPTION '%', 'امکان ' || CASE TG_OP WHEN 'DELETE' THEN 'حذف' ELSE 'ويرايش' END
                                     || ' به دلیل صدور سند حسابداری وجود ندارد.' USING ERRCODE = 'check_violation';
            END IF;
        END IF;
    END IF;
    -- An update that leaves every row's valued columns as they were (the posting's write-back of the
    -- voucher) moves nothing. Compared as sets, so no plan pairs the rows one by one.
    IF TG_OP = 'UPDATE' THEN
        -- (the posting's own write-back, which sets the voucher alone: no need to compare)
        IF Main.Fun_RuleSwitchedOff('Clr.StateOnly') THEN
            RETURN NULL;
        END IF;
        IF NOT EXISTS (
               SELECT n.Company, n.RecNo, n.IsPrice, n.RNCellar, n.RNObject, n.IndexDocument, n.IndexKind, n.PriValue,
                      n.Tot FROM Clr_New_Rows n
               EXCEPT ALL
               SELECT o.Company, o.RecNo, o.IsPrice, o.RNCellar, o.RNObject, o.IndexDocument, o.IndexKind, o.PriValue,
                      o.Tot FROM Clr_Old_Rows o) THEN
            RETURN NULL;
        END IF;
    END IF;
    -- Each row's signed share: +1 for receipts, -1 for the rest, and the opposite for the old rows.
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        SELECT array_agg(n.Company), array_agg(n.RNCellar), array_agg(n.RNObject),
               array_agg(Clr.Fun_CardexDirection(n.IndexDocument) * CASE WHEN n.IndexKind IS DISTINCT FROM 3 THEN n.PriValue ELSE 0 END),
               array_agg(Clr.Fun_CardexDirection(n.IndexDocument) * n.Tot)
          INTO v_company, v_cellar, v_object, v_qty, v_tot
          FROM Clr_New_Rows n WHERE n.IsPrice = 1 AND n.RNCellar IS NOT NULL AND n.RNObject IS NOT NULL;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        SELECT coalesce(v_company, '{}') || array_agg(o.Company), coalesce(v_cellar, '{}') || array_agg(o.RNCellar),
               coalesce(v_object, '{}') || array_agg(o.RNObject),
               coalesce(v_qty, '{}') || array_agg(-Clr.Fun_CardexDirection(o.IndexDocument) * CASE WHEN o.IndexKind IS DISTINCT FROM 3 THEN o.PriValue ELSE 0 END),
               coalesce(v_tot, '{}') || array_agg(-Clr.Fun_CardexDirection(o.IndexDocument) * o.Tot)
          INTO v_company, v_cellar, v_object, v_qty, v_tot
          FROM Clr_Old_Rows o WHERE o.IsPrice = 1 AND o.RNCellar IS NOT NULL AND o.RNObject IS NOT NULL;
    END IF;
    IF v_company IS NULL THEN
        RETURN NULL;
    END IF;
    INSERT INTO Clr.Tbl_StockValue AS s (Company, RNCellar, RNObject, Qty, Tot)
    SELECT m.Company, m.RNCellar, m.RNObject, sum(m.Qty), sum(m.Tot)
      FROM unnest(v_company, v_cellar, v_object, v_qty, v_tot) AS m(Company, RNCellar, RNObject, Qty, Tot)
     GROUP BY m.Company, m.RNCellar, m.RNObject
    HAVING sum(m.Qty) <> 0 OR sum(m.Tot) <> 0
     ORDER BY m.Company, m.RNCellar, m.RNObject
    ON CONFLICT (Company, RNCellar, RNObject) DO UPDATE SET Qty = s.Qty + EXCLUDED.Qty, Tot = s.Tot + EXCLUDED.Tot;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_CardexValue() FROM PUBLIC;

-- A transition table named in a trigger of another event is empty there, so each event has its own.
CREATE OR REPLACE TRIGGER Trg_Clr_CardexValue_Insert AFTER INSERT ON Tbl_Clr_CardexObject
    REFERENCING NEW TABLE AS Clr_New_Rows FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_CardexValue();
CREATE OR REPLACE TRIGGER Trg_Clr_CardexValue_Update AFTER UPDATE ON Tbl_Clr_CardexObject
    REFERENCING OLD TABLE AS Clr_Old_Rows NEW TABLE AS Clr_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_CardexValue();
CREATE OR REPLACE TRIGGER Trg_Clr_CardexValue_Delete AFTER DELETE ON Tbl_Clr_CardexObject
    REFERENCING OLD TABLE AS Clr_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_CardexValue();

COMMENT ON FUNCTION Clr.Trg_Clr_CardexValue IS
    'Moves the kept value of priced stock by the change of the priced stock card. Trigger function of Trg_Clr_CardexValue_Insert, _Update and _Delete.';
COMMENT ON TRIGGER Trg_Clr_CardexValue_Insert ON Tbl_Clr_CardexObject IS 'Moves the kept stock value (Clr.Trg_Clr_CardexValue).';
COMMENT ON TRIGGER Trg_Clr_CardexValue_Update ON Tbl_Clr_CardexObject IS 'Moves the kept stock value (Clr.Trg_Clr_CardexValue).';
COMMENT ON TRIGGER Trg_Clr_CardexValue_Delete ON Tbl_Clr_CardexObject IS 'Moves the kept stock value (Clr.Trg_Clr_CardexValue).';
