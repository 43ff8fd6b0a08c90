-- The session user's row buffer of the shop document on screen, and the delete of a document. p_operation
-- holds one or more tags, carried out in this order:
-- "{Delete}": deletes document p_id with its rows and factor rows (right 3095; not a held document, nor one
--   with a settlement, nor one sold at a box that is not the user's, nor one changed since its window read
--   it: p_version, the document's version ('sal.shopdocument'), SQLSTATE TV001);
-- "{DelTemp}": empties the user's buffer rows and buffer factor rows (of any sale or shop document);
-- "{Fetch}": fills the user's buffer with the rows and factor rows of document p_id.
DROP FUNCTION IF EXISTS Sal.SP_Store_ManageTempExportation(text, integer, integer);
CREATE OR REPLACE FUNCTION Sal.SP_Store_ManageTempExportation(p_operation text, p_id integer, p_company integer DEFAULT NULL,
                                                              p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_user integer := v_actor.UserID;
    v_doc Sal.Tbl_Store_HeadDocument%ROWTYPE;
    v_text text;
BEGIN
    IF position('{Delete}' IN p_operation) > 0 THEN
        IF v_user <> 0 AND NOT Main.Fun_HasRight(3095) THEN
            RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
        END IF;
        SELECT * INTO v_doc FROM Sal.Tbl_Store_HeadDocument d WHERE d.Company = v_company AND d.Id = p_id FOR UPDATE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
        END IF;
        PERFORM Main.SP_CheckRecordVersion('sal.shopdocument', v_company, ARRAY[p_id::text], p_version, true);
        v_text := Sal.Fun_StoreDocumentHeld(v_company, p_id);
        IF v_text IS NOT NULL THEN
            PERFORM Sal.SP_RaiseDocumentError(replace(v_text, 'قابل تغییر', 'قابل حذف'));
        END IF;
        IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Sal.Fun_Store_UserCashBoxes(v_company) b WHERE b.Id = v_doc.Id_StoreCashBox) THEN
            PERFORM Sal.SP_RaiseDocumentError('صندوق فروشگاهی سند از صندوق های شما نیست.');
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_RecieveAndClearing s WHERE s.Company = v_company AND s.Id_StoreHead = p_id) THEN
            PERFORM Sal.SP_RaiseDocumentError('برای سند تسویه حساب ثبت شده است؛ ابتدا تسویه را حذف کنید.');
        END IF;
        DELETE FROM Sal.Tbl_Store_DetailBelong b WHERE b.Company = v_company AND b.Id_Head = p_id;
        DELETE FROM Sal.Tbl_Store_DetailDocument d WHERE d.Company = v_company AND d.Id_Tbl_Store_HeadDocument = p_id;
        DELETE FROM Sal.Tbl_Store_HeadDocument d WHERE d.Company = v_company AND d.Id = p_id;
    END IF;
    IF position('{DelTemp}' IN p_operation) > 0 OR position('{Fetch}' IN p_operation) > 0 THEN
        -- This session's rows, and those closed sessions of the user left.
        DELETE FROM Sal.Tbl_Store_TempDetailBelong f
         WHERE f.Company = v_company AND f.UserId = v_user
           AND (f.SessionPid = pg_backend_pid() OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = f.SessionPid));
        DELETE FROM Sal.Tbl_TempExportation t
         WHERE t.Company = v_company AND t.UserID = v_user
           AND (t.SessionPid = pg_backend_pid() OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = t.SessionPid));
    END IF;
    IF position('{Fetch}' IN p_operation) > 0 THEN
        INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row, DRecNo, RecNoAdvert, DIndexStatus, SaveRecord,
               DRefServiceName, ServiceName, RNObject, CodeObject, NameObject, RNBarCode, BarCode, RNScruple,
               NameScruple, PriScruple,
               ForScruple, Qty, PriQty, ForQty, Rate, APBelong, DPBelong, DAmountBelong, Amount, CurRate, CurAmount,
               CurEqualRate, Des, RNValuta, IsGift, EditRate, RefSalePrice, RNCellar, NameCellar)
        SELECT v_company, v_user, d.Row, d.Id, 0, 1, 0, d.KindOfService,
               CASE d.KindOfService WHEN 2 THEN 'خدمات' ELSE 'کالا' END, d.RecNo_Object,
               coalesce(o.CodeObject, s.ServiceCode), coalesce(o.NameObject, s.ServiceName), d.RecNo_BarCode,
               b.BarCode, d.RecNo_Scruple, u.NameScruple, coalesce(o.RNScruple, s.RNScruple), o.RNSecScruple, d.Qty,
               d.PriQty, d.ForQty, d.Rate,
               d.APBelong, d.DPBelong, d.SumDeductions, round(d.Qty * d.Rate, 0), d.Currency_Rate,
               round(d.Qty * d.Currency_Rate, 0), d.Currency_EqualRate, d.Des, d.RecNo_Valuta, d.IsGift, 0,
               d.DRecNo_SalePrice, d.RecNo_Cellar, c.NameCellar
          FROM Sal.Tbl_Store_DetailDocument d
          LEFT JOIN Tbl_Clr_DefineObject o ON d.KindOfService = 1 AND o.Company = d.Company AND o.RecNo = d.RecNo_Object
          LEFT JOIN Sal.Tbl_DefineService s ON d.KindOfService = 2 AND s.Company = d.Company AND s.RecNo = d.RecNo_Object
          LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = d.Company AND c.RecNo = d.RecNo_Cellar
          LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = d.Company AND b.RecNo = d.RecNo_BarCode
          LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RecNo_Scruple
         WHERE d.Company = v_company AND d.Id_Tbl_Store_HeadDocument = p_id
         ORDER BY d.Row;
        UPDATE Sal.Tbl_TempExportation t SET AAmountBelong = d.SumAdditions
          FROM Sal.Tbl_Store_DetailDocument d
         WHERE t.Company = v_company AND t.UserID = v_user AND t.SessionPid = pg_backend_pid() AND d.Company = v_company
           AND d.Id = t.DRecNo;
        INSERT INTO Sal.Tbl_Store_TempDetailBelong (Company, UserId, Id_Temp, Id_Detail, RecNoBelong, Amount, AmountBelong,
               IsChange, IsLock)
        SELECT v_company, v_user, t.AutoNumber, b.Id_Detail, b.RecNoBelong, b.Amount, b.AmountBelong, b.IsChange, b.IsLock
          FROM Sal.Tbl_Store_DetailBelong b
          JOIN Sal.Tbl_TempExportation t ON t.Company = v_company AND t.UserID = v_user AND t.SessionPid = pg_backend_pid()
                                        AND t.DRecNo = b.Id_Detail
         WHERE b.Company = v_company AND b.Id_Head = p_id;
        UPDATE Sal.Tbl_TempExportation t
           SET TotalPureAmount = round(coalesce(t.Qty, 0) * coalesce(t.Rate, 0) + coalesce(t.AAmountBelong, 0)
                                       - coalesce(t.DAmountBelong, 0), 0)
         WHERE t.Company = v_company AND t.UserID = v_user AND t.SessionPid = pg_backend_pid();
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_ManageTempExportation(text, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_ManageTempExportation(text, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_ManageTempExportation IS
    'Deletes a shop document, empties the session user''s row buffer or fills it with a document''s rows. Called by the shop documents'' data layer.';
