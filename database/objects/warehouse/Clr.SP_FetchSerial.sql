-- The serials a warehouse document row may take, as the session user's scratch serials of its staging row
-- (p_autonumber; p_drecno the stored row it shows, 0 for a new one): the serials loaded before (RowID > 0)
-- are replaced, those generated for the row stay. p_statusform 2 (viewing): the row's stored serials.
-- Otherwise, without a base row that has serials:
-- - receipts of returns (1041-1044): the item's serials issued from the warehouse by the matching issue kind
--   (1121-1124) and in stock nowhere now;
-- - other receipts (1001-1080, 1167, 1168): the row's stored serials;
-- - other kinds: the row's stored serials, then the item's serials in stock in the warehouse (a piece whose
--   stock there is 1, a batch barcode whose stock is above 0), read from the kept serial stock.
-- With a base row of a warehouse document (p_recnoadvert) that has serials, a new row is offered the base
-- row's serials in stock nowhere (receipts) or in stock (issues). Serials the row has stored and serials the
-- user had ticked before come ticked. Runs with the caller's rights: it reads only what the user may read, so
-- "in stock" is in the warehouses the user may see (the total of all warehouses is hidden from users; the
-- save checks every warehouse).
DROP FUNCTION IF EXISTS Clr.SP_FetchSerial(integer, integer, integer, integer, integer, integer, integer);
CREATE FUNCTION Clr.SP_FetchSerial(p_autonumber integer, p_drecno integer, p_rnobject integer, p_rncellar integer,
                                   p_kind integer, p_recnoadvert integer, p_statusform integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Clr.Fun_SessionUser();
    v_ticked text[];
    v_receipt boolean := p_kind BETWEEN 1001 AND 1080 OR p_kind IN (1167, 1168);
    v_base boolean := coalesce(p_recnoadvert, 0) > 0 AND coalesce(p_drecno, 0) = 0
        AND EXISTS (SELECT 1 FROM Tbl_Clr_SerialObject s
                     WHERE s.Company = Main.Fun_SessionCompany() AND s.TagSystem = 1 AND s.RefDRecNoClr = p_recnoadvert);
BEGIN
    IF v_company IS NULL OR v_user IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT array_agg(t.SerialFix || '|' || t.SerialCounter) INTO v_ticked FROM Tbl_Clr_TempSerialObject t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1 AND t.RefDRecNo = p_autonumber
       AND t.RowID > 0 AND t.Selected = 1;
    DELETE FROM Tbl_Clr_TempSerialObject t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1 AND t.RefDRecNo = p_autonumber
       AND t.RowID > 0;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_Offer (RowID integer, RNSerialBarcode integer, SerialFix varchar,
                                                   SerialCounter bigint, Selected smallint) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_Offer');
    DELETE FROM Tmp_Clr_Offer;
    -- The row's own stored serials.
    IF coalesce(p_drecno, 0) > 0 AND (p_statusform = 2 OR NOT p_kind BETWEEN 1041 AND 1044) THEN
        INSERT INTO Tmp_Clr_Offer
        SELECT s.RowID, s.RNSerialBarcode, s.SerialFix, s.SerialCounter, 1 FROM Tbl_Clr_SerialObject s
         WHERE s.Company = v_company AND s.TagSystem = 1 AND s.RefDRecNoClr = p_drecno AND s.RNObject = p_rnobject;
    END IF;
    IF p_statusform <> 2 THEN
        IF v_base THEN
            INSERT INTO Tmp_Clr_Offer
            SELECT s.RowID, s.RNSerialBarcode, s.SerialFix, s.SerialCounter, 1 FROM Tbl_Clr_SerialObject s
             WHERE s.Company = v_company AND s.TagSystem = 1 AND s.RefDRecNoClr = p_recnoadvert AND s.RNObject = p_rnobject
               AND coalesce((SELECT sum(k.Qty) FROM Clr.Tbl_SerialStock k
                              WHERE k.Company = v_company AND k.RNObject = s.RNObject AND k.SerialFix = s.SerialFix
                                AND k.SerialCounter = s.SerialCounter AND k.RNCellar <> 0), 0)
                   = CASE WHEN v_receipt THEN 0 ELSE 1 END;
        ELSIF p_kind BETWEEN 1041 AND 1044 THEN
            INSERT INTO Tmp_Clr_Offer
            SELECT max(s.RowID), max(s.RNSerialBarcode), s.SerialFix, s.SerialCounter, 0
              FROM Tbl_Clr_SerialObject s
              JOIN Tbl_Clr_DetailDocument d ON d.Company = s.Company AND d.DRecNo = s.RefDRecNoClr
             WHERE s.Company = v_company AND s.TagSystem = 1 AND s.RNObject = p_rnobject
               AND d.DIndexDocument = p_kind + 80 AND d.DRNCellar = p_rncellar
               AND coalesce((SELECT sum(k.Qty) FROM Clr.Tbl_SerialStock k
                              WHERE k.Company = v_company AND k.RNObject = s.RNObject AND k.SerialFix = s.SerialFix
                                AND k.SerialCounter = s.SerialCounter AND k.RNCellar <> 0), 0) = 0
             GROUP BY s.SerialFix, s.SerialCounter;
        ELSIF NOT v_receipt THEN
            INSERT INTO Tmp_Clr_Offer
            SELECT (SELECT max(s.RowID) FROM Tbl_Clr_SerialObject s
                     WHERE s.Company = v_company AND s.TagSystem = 1 AND s.RNObject = k.RNObject
                       AND s.SerialFix = k.SerialFix AND s.SerialCounter = k.SerialCounter),
                   NULL, k.SerialFix, k.SerialCounter, 0
              FROM Clr.Tbl_SerialStock k
             WHERE k.Company = v_company AND k.RNObject = p_rnobject AND k.RNCellar = p_rncellar AND k.Qty > 0
               AND NOT EXISTS (SELECT 1 FROM Tmp_Clr_Offer o
                                WHERE o.SerialFix = k.SerialFix AND o.SerialCounter = k.SerialCounter);
            UPDATE Tmp_Clr_Offer o SET RNSerialBarcode = s.RNSerialBarcode
              FROM Tbl_Clr_SerialObject s WHERE o.RNSerialBarcode IS NULL AND s.RowID = o.RowID;
            -- A piece is in stock at one; a batch barcode at any quantity.
            DELETE FROM Tmp_Clr_Offer o
             USING Tbl_Clr_DefineSerialBarcode b, Clr.Tbl_SerialStock k
             WHERE o.Selected = 0 AND b.RowId = o.RNSerialBarcode AND b.Kind = 1
               AND k.Company = v_company AND k.RNObject = p_rnobject AND k.RNCellar = p_rncellar
               AND k.SerialFix = o.SerialFix AND k.SerialCounter = o.SerialCounter AND k.Qty <> 1;
        END IF;
    END IF;
    INSERT INTO Tbl_Clr_TempSerialObject (RowID, TagSystem, RNSerialBarcode, RNObject, RefDRecNo, SerialFix,
                                          SerialCounter, UserID, Company, Selected)
    SELECT DISTINCT ON (o.SerialFix, o.SerialCounter) o.RowID, 1, o.RNSerialBarcode, p_rnobject, p_autonumber,
           o.SerialFix, o.SerialCounter, v_user, v_company,
           CASE WHEN o.Selected = 1 OR o.SerialFix || '|' || o.SerialCounter = ANY (v_ticked) THEN 1 ELSE 0 END
      FROM Tmp_Clr_Offer o
     WHERE o.RowID IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_TempSerialObject t
                        WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1
                          AND t.RefDRecNo = p_autonumber AND t.SerialFix = o.SerialFix
                          AND t.SerialCounter = o.SerialCounter)
     ORDER BY o.SerialFix, o.SerialCounter, o.Selected DESC;
END $$;
GRANT EXECUTE ON FUNCTION Clr.SP_FetchSerial(integer, integer, integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_FetchSerial IS
    'Offers a warehouse row the serials it has or may take, as the user''s scratch serials. Called by TForm_Clr_DefineSerialObject.';
