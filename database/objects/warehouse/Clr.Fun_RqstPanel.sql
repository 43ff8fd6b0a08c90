-- The figures of the goods request window's stock panel for an item: its stock on hand in the user's
-- warehouses, or in one of them (Clr.Fun_InventoryObject); what confirmed requests of the company still
-- await (each row in progress, its confirmed quantity less what was delivered against it, in the main
-- unit); and what temporary documents of the company request (their rows' requested quantities; receipts
-- and issues only of the warehouses whose documents the user may view). For the
-- holders of a goods request right; the session gives the company.
CREATE OR REPLACE FUNCTION Clr.Fun_RqstPanel(p_object integer, p_cellar integer DEFAULT NULL,
                                             OUT Stock numeric, OUT Confirmed numeric, OUT Unconfirmed numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT (1163 = ANY (Clr.Fun_ReadableKinds())) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT coalesce(sum(i.PriValue), 0) INTO Stock FROM Clr.Fun_InventoryObject(p_object, p_cellar, v_company) i;
    SELECT coalesce(sum(CASE WHEN r.RNScruple = o.RNScruple OR coalesce(r.Value, 0) = 0 THEN 1
                             ELSE r.PriValue / r.Value END
                        * (coalesce(r.Value, 0) - Clr.Fun_RqstDelivered(r.DRecNo, v_company))), 0)
      INTO Confirmed
      FROM Tbl_Clr_DetailDocument r
      JOIN Tbl_Clr_HeadDocument h ON h.Company = r.Company AND h.RecNo = r.RefRecNo AND h.IndexState = 2
      JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
     WHERE r.Company = v_company AND r.RNObject = p_object AND r.DIndexDocument = 1163
       AND coalesce(r.IndexReceipt, 0) = 0;
    SELECT coalesce(sum(r.ValueTotal), 0) INTO Unconfirmed
      FROM Tbl_Clr_DetailDocument r
      JOIN Tbl_Clr_HeadDocument h ON h.Company = r.Company AND h.RecNo = r.RefRecNo AND h.IndexState = 1
     WHERE r.Company = v_company AND r.RNObject = p_object
       AND (r.DIndexDocument > 1160 OR r.DRNCellar IN (SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', v_company) c));
    Confirmed := round(Confirmed, 3);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_RqstPanel(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_RqstPanel(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_RqstPanel IS
    'The stock panel figures of an item for the goods request window. Called by RqstObjectData::fPanel.';
