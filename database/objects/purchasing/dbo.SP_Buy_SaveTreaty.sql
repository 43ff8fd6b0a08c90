-- Saves one detail of a purchase contract (its base contract or an amendment) with its item rows and legal
-- deductions, in the caller's transaction, in one call; any refusal leaves nothing written:
-- - rights: 3190 and 3191 for a new detail, 3192 for a stored one; the item rows and deductions of the
--   detail are the detail's save (the table rights of the rows are switched for it);
-- - the contract is the session company's and locked; the order (Priority), the latest detail's own
--   freedom and the cover of purchases made are held by the tables' triggers;
-- - the checks: a number; valid dates; each item row with an item, a unit, a quantity and a rate (in that
--   order; DETAIL the row's position); each deduction with a title; a deduction a document withholds stays;
-- - the total is the server's: the sum of quantity by rate of the item rows; so are each row's units and its
--   quantity in the item's main and second unit.
-- p_detail: Tbl_Buy_DetailTreaty's columns by name (RecNo 0 for a new detail, RefTreaty the contract).
-- p_items, p_deductions: the rows in order, the tables' columns by name, DRecNo 0 for a new row; a stored
-- row of the detail keeps its key.
-- p_version: the version of the stored detail ('buy.treaty', its rows and deductions included) its window
-- read; one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveTreaty(jsonb, jsonb, jsonb);
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveTreaty(jsonb, jsonb, jsonb, bigint);
CREATE FUNCTION dbo.SP_Buy_SaveTreaty(p_detail jsonb, p_items jsonb, p_deductions jsonb,
                                      p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_detail) e);
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_recno integer := coalesce(nullif(v_h ->> 'recno', '')::integer, 0);
    v_new boolean := v_recno <= 0;
    v_treaty integer;
    d Tbl_Buy_DetailTreaty%ROWTYPE;
    v_bad record;
    v_count integer;
    v_key integer;
    v_date text;
BEGIN
    PERFORM Clr.SP_RequireRight(3190);
    PERFORM Clr.SP_RequireRight(CASE WHEN v_new THEN 3191 ELSE 3192 END);
    d := jsonb_populate_record(NULL::Tbl_Buy_DetailTreaty, v_h);
    IF v_new THEN
        v_treaty := d.RefTreaty;
    ELSE
        SELECT t.RefTreaty INTO v_treaty FROM Tbl_Buy_DetailTreaty t WHERE t.Company = v_company AND t.RecNo = v_recno;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'جزئیات قرارداد وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    PERFORM 1 FROM Tbl_Buy_DefineTreaty t WHERE t.Company = v_company AND t.RecNo = v_treaty FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'قرارداد انتخاب شده وجود ندارد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    -- Its rows and deductions are replaced by those sent: the detail as its window read it, or nothing.
    IF NOT v_new THEN
        PERFORM Main.SP_CheckRecordVersion('buy.treaty', v_company, ARRAY[v_recno::text], p_version);
    END IF;

    IF coalesce(btrim(d.DTreatyNo), '') = '' THEN
        RAISE EXCEPTION '%', 'لطفا شماره قرارداد را وارد کنيد.' USING ERRCODE = 'check_violation', HINT = 'DTreatyNo';
    END IF;
    FOR v_date IN SELECT unnest(ARRAY['DocumentDate', 'StartDate', 'EndDate']) LOOP
        IF NOT coalesce(v_h ->> lower(v_date), '') ~ '^[0-9]{4}/(0[1-9]|1[0-2])/(0[1-9]|[12][0-9]|3[01])$' THEN
            RAISE EXCEPTION '%', format('لطفا %s را وارد کنيد.', CASE v_date WHEN 'DocumentDate' THEN 'تاریخ قرارداد'
                                                                       WHEN 'StartDate' THEN 'تاریخ شروع'
                                                                       ELSE 'تاریخ پایان' END)
                USING ERRCODE = 'check_violation', HINT = v_date;
        END IF;
    END LOOP;

    CREATE TEMP TABLE Tmp_Buy_TreatyItems (Line integer, DRecNo integer, KindOfService smallint, RefObject integer,
                                          RefBarCode integer, RefScruple integer, Each numeric, Equal numeric,
                                          Qty numeric, PriQty numeric, ForQty numeric, Rate numeric) ON COMMIT DROP;
    INSERT INTO Tmp_Buy_TreatyItems
    SELECT x.n, coalesce(nullif(e ->> 'drecno', '')::integer, 0),
           coalesce(nullif(e ->> 'kindofservice', '')::smallint, 1), nullif(nullif(e ->> 'refobject', '')::integer, 0),
           nullif(nullif(e ->> 'refbarcode', '')::integer, 0), nullif(nullif(e ->> 'refscruple', '')::integer, 0),
           nullif(e ->> 'each', '')::numeric, nullif(e ->> 'equal', '')::numeric,
           coalesce(nullif(e ->> 'qty', '')::numeric, 0), round(coalesce(nullif(e ->> 'priqty', '')::numeric, 0), 3),
           round(coalesce(nullif(e ->> 'forqty', '')::numeric, 0), 3), coalesce(nullif(e ->> 'rate', '')::numeric, 0)
      FROM jsonb_array_elements(coalesce(p_items, '[]')) WITH ORDINALITY x(r, n),
           LATERAL (SELECT coalesce(jsonb_object_agg(lower(k.key), k.value), '{}') AS e FROM jsonb_each(x.r) k) l;
    -- The item and its units are the company's own, and the quantity in the main and second unit is counted
    -- here from the entered one: the cover of purchases and the requests' bound read them. A unit that is
    -- neither of the item's counts as none; a barcode is a goods row's own item's.
    UPDATE Tmp_Buy_TreatyItems i
       SET RefObject = u.RecNo, Each = u.Each, Equal = u.Equal,
           RefScruple = CASE WHEN i.RefScruple IN (u.Pri, u.Sec) THEN i.RefScruple END,
           PriQty = round(CASE WHEN i.RefScruple = u.Pri THEN i.Qty
                               WHEN i.RefScruple = u.Sec AND u.Equal <> 0 THEN i.Qty * u.Each / u.Equal
                               ELSE 0 END, 3),
           ForQty = round(CASE WHEN u.Sec IS NULL THEN 0
                               WHEN i.RefScruple = u.Sec THEN i.Qty
                               WHEN i.RefScruple = u.Pri AND u.Each <> 0 THEN i.Qty * u.Equal / u.Each
                               ELSE 0 END, 3)
      FROM Tmp_Buy_TreatyItems t
      LEFT JOIN LATERAL (SELECT o.RecNo, o.RNScruple AS Pri, nullif(o.RNSecScruple, 0) AS Sec, o.Each, o.Equal
                           FROM Tbl_Clr_DefineObject o
                          WHERE t.KindOfService = 1 AND o.Company = v_company AND o.RecNo = t.RefObject
                         UNION ALL
                         SELECT s.RecNo, s.RNScruple, NULL, NULL, NULL
                           FROM Sal.Tbl_DefineService s
                          WHERE t.KindOfService = 2 AND s.Company = v_company AND s.RecNo = t.RefObject) u ON true
     WHERE i.Line = t.Line;
    SELECT i.Line INTO v_bad FROM Tmp_Buy_TreatyItems i
     WHERE i.RefBarCode IS NOT NULL AND i.KindOfService = 1
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_ObjectBarCode b
                        WHERE b.Company = v_company AND b.RecNo = i.RefBarCode AND b.RNObject = i.RefObject)
     ORDER BY i.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'بارکد متعلق به کالای ردیف نیست.' USING ERRCODE = 'check_violation',
            DETAIL = v_bad.Line::text, HINT = 'item';
    END IF;
    SELECT i.Line, CASE WHEN i.RefObject IS NULL THEN 'کد محصول را وارد کنید'
                        WHEN i.RefScruple IS NULL THEN 'واحد سنجش را وارد کنید'
                        WHEN i.Qty = 0 THEN 'مقدار محصول را وارد کنید'
                        ELSE 'نرخ را وارد کنید.' END AS Message INTO v_bad
      FROM Tmp_Buy_TreatyItems i
     WHERE i.RefObject IS NULL OR i.RefScruple IS NULL OR i.Qty = 0 OR i.Rate = 0
     ORDER BY i.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', v_bad.Message USING ERRCODE = 'check_violation', DETAIL = v_bad.Line::text, HINT = 'item';
    END IF;

    CREATE TEMP TABLE Tmp_Buy_TreatyDeductions (Line integer, DRecNo integer, DeductionsTitle varchar(200),
                                               Rate numeric, RNMoein integer) ON COMMIT DROP;
    INSERT INTO Tmp_Buy_TreatyDeductions
    SELECT x.n, coalesce(nullif(e ->> 'drecno', '')::integer, 0), nullif(btrim(e ->> 'deductionstitle'), ''),
           coalesce(nullif(e ->> 'rate', '')::numeric, 0), nullif(nullif(e ->> 'rnmoein', '')::integer, 0)
      FROM jsonb_array_elements(coalesce(p_deductions, '[]')) WITH ORDINALITY x(r, n),
           LATERAL (SELECT coalesce(jsonb_object_agg(lower(k.key), k.value), '{}') AS e FROM jsonb_each(x.r) k) l;
    SELECT t.Line INTO v_bad FROM Tmp_Buy_TreatyDeductions t WHERE t.DeductionsTitle IS NULL ORDER BY t.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'لطفا عنوان کسورات را وارد کنيد.' USING ERRCODE = 'check_violation',
            DETAIL = v_bad.Line::text, HINT = 'deduction';
    END IF;

    d.Company := v_company;
    d.RefTreaty := v_treaty;
    d.DTreatyNo := btrim(d.DTreatyNo);
    d.IsActive := coalesce(d.IsActive, 1);
    d.IndexKind := coalesce(d.IndexKind, 1);
    d.TotAmount := coalesce((SELECT sum(i.Qty * i.Rate) FROM Tmp_Buy_TreatyItems i), 0);
    IF v_new THEN
        d.RecNo := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Buy_DetailTreaty');
        INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, DTreatyNo, DocumentDate, StartDate, EndDate,
                                          TotAmount, IsActive, IndexKind, Priority, RecoupmentNo, RecoupmentDate,
                                          RecoupmentFile, RecoupmentPeyman, RecoupmentSerial)
        VALUES (d.RecNo, v_company, v_treaty, d.DTreatyNo, d.DocumentDate, d.StartDate, d.EndDate, d.TotAmount,
                d.IsActive, d.IndexKind, 1, d.RecoupmentNo, d.RecoupmentDate, d.RecoupmentFile, d.RecoupmentPeyman,
                d.RecoupmentSerial);
    ELSE
        d.RecNo := v_recno;
        UPDATE Tbl_Buy_DetailTreaty t SET DTreatyNo = d.DTreatyNo, DocumentDate = d.DocumentDate,
               StartDate = d.StartDate, EndDate = d.EndDate, TotAmount = d.TotAmount, IsActive = d.IsActive,
               IndexKind = d.IndexKind, RecoupmentNo = d.RecoupmentNo, RecoupmentDate = d.RecoupmentDate,
               RecoupmentFile = d.RecoupmentFile, RecoupmentPeyman = d.RecoupmentPeyman,
               RecoupmentSerial = d.RecoupmentSerial
         WHERE t.Company = v_company AND t.RecNo = v_recno;
    END IF;

    -- A key sent for a row of another detail is a new row here.
    UPDATE Tmp_Buy_TreatyItems i SET DRecNo = 0
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Buy_ObjectTreaty o WHERE o.Company = v_company AND o.RefRecNo = d.RecNo
                                                              AND o.DRecNo = i.DRecNo);
    UPDATE Tmp_Buy_TreatyDeductions t SET DRecNo = 0
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Buy_DeductionsTreaty o WHERE o.Company = v_company AND o.RefRecNo = d.RecNo
                                                                  AND o.DRecNo = t.DRecNo);
    SELECT o.DRecNo INTO v_bad FROM Tbl_Buy_DeductionsTreaty o
     WHERE o.Company = v_company AND o.RefRecNo = d.RecNo
       AND o.DRecNo NOT IN (SELECT t.DRecNo FROM Tmp_Buy_TreatyDeductions t)
       AND EXISTS (SELECT 1 FROM Tbl_Buy_SelectDeductionsTreaty s WHERE s.Company = o.Company AND s.AdvertRecNo = o.DRecNo)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'از کسورات انتخابی در اسناد استفاده شده است.' USING ERRCODE = 'check_violation',
            DETAIL = format('deduction %s', v_bad.DRecNo);
    END IF;

    -- Rights 3191-3192 were checked above: the rows are the detail's save whatever their own action.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_buy_objecttreaty', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_buy_deductionstreaty', true);
    -- New rows first and removed ones last, so that the cover of purchases made never dips in between.
    SELECT count(*) INTO v_count FROM Tmp_Buy_TreatyItems i WHERE i.DRecNo = 0;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Buy_ObjectTreaty', v_count);
        UPDATE Tmp_Buy_TreatyItems i SET DRecNo = -(v_key + n.k - 1)
          FROM (SELECT t.Line, (row_number() OVER (ORDER BY t.Line))::integer AS k
                  FROM Tmp_Buy_TreatyItems t WHERE t.DRecNo = 0) n
         WHERE i.Line = n.Line;
        INSERT INTO Tbl_Buy_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, RefObject, RefBarCode,
                                          RefScruple, Each, Equal, Qty, PriQty, ForQty, Rate)
        SELECT -i.DRecNo, v_company, d.RecNo, i.Line, i.KindOfService, i.RefObject,
               CASE WHEN i.KindOfService = 1 THEN i.RefBarCode END, i.RefScruple, i.Each, i.Equal, i.Qty, i.PriQty,
               i.ForQty, i.Rate
          FROM Tmp_Buy_TreatyItems i WHERE i.DRecNo < 0;
        UPDATE Tmp_Buy_TreatyItems i SET DRecNo = -i.DRecNo WHERE i.DRecNo < 0;
    END IF;
    UPDATE Tbl_Buy_ObjectTreaty o SET Row = i.Line, KindOfService = i.KindOfService, RefObject = i.RefObject,
           RefBarCode = CASE WHEN i.KindOfService = 1 THEN i.RefBarCode END, RefScruple = i.RefScruple,
           Each = i.Each, Equal = i.Equal, Qty = i.Qty, PriQty = i.PriQty, ForQty = i.ForQty, Rate = i.Rate
      FROM Tmp_Buy_TreatyItems i
     WHERE o.Company = v_company AND o.DRecNo = i.DRecNo AND i.DRecNo > 0
       AND o.RefRecNo = d.RecNo;
    DELETE FROM Tbl_Buy_ObjectTreaty o
     WHERE o.Company = v_company AND o.RefRecNo = d.RecNo
       AND o.DRecNo NOT IN (SELECT i.DRecNo FROM Tmp_Buy_TreatyItems i);

    DELETE FROM Tbl_Buy_DeductionsTreaty o
     WHERE o.Company = v_company AND o.RefRecNo = d.RecNo
       AND o.DRecNo NOT IN (SELECT t.DRecNo FROM Tmp_Buy_TreatyDeductions t);
    SELECT count(*) INTO v_count FROM Tmp_Buy_TreatyDeductions t WHERE t.DRecNo = 0;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Buy_DeductionsTreaty', v_count);
        INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, Rate, RNMoein)
        SELECT v_key + (row_number() OVER (ORDER BY t.Line))::integer - 1, v_company, d.RecNo, t.Line,
               t.DeductionsTitle, t.Rate, t.RNMoein
          FROM Tmp_Buy_TreatyDeductions t WHERE t.DRecNo = 0;
    END IF;
    UPDATE Tbl_Buy_DeductionsTreaty o SET Row = t.Line, DeductionsTitle = t.DeductionsTitle, Rate = t.Rate,
           RNMoein = t.RNMoein
      FROM Tmp_Buy_TreatyDeductions t
     WHERE o.Company = v_company AND o.DRecNo = t.DRecNo AND t.DRecNo > 0;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_buy_objecttreaty', false);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_buy_deductionstreaty', false);
    DROP TABLE Tmp_Buy_TreatyItems;
    DROP TABLE Tmp_Buy_TreatyDeductions;
    RETURN d.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveTreaty(jsonb, jsonb, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveTreaty(jsonb, jsonb, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SaveTreaty IS
    'Saves a purchase contract detail with its item rows and deductions, all or nothing, under rights 3190-3192.';
