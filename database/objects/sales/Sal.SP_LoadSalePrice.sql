-- Fills the session's scratch rows (Sal.Tbl_TempSalePrice) with the rows of a declaration of the
-- session's company, with the names the window shows and UseRecNo 1 for a row a sale row names; with
-- p_copy the rows come as new rows of a new declaration (no keys, temporary, not used). p_recno 0 only
-- empties them. A row a shop document row names is used as well. Returns the number of rows.
CREATE OR REPLACE FUNCTION Sal.SP_LoadSalePrice(p_recno integer, p_copy boolean DEFAULT false,
                                                p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_count integer;
BEGIN
    -- the session's own rows, and those a closed session of the same user left
    DELETE FROM Sal.Tbl_TempSalePrice t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID
       AND (t.SessionPid = pg_backend_pid()
            OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = t.SessionPid));
    INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, SessionPid, Row, DRecNo, KindOfService, RefObject, ObjectCode, ObjectName,
                                       RefScruple, ScrupleName, PriScruple, ForScruple, RefGroup, GroupName,
                                       RefCustomer, NameCustomer, LowQty, HighQty, Rate, IndexTypePrice, TypePrice,
                                       DIndexStatus, Status, UseRecNo, RNBarCode, BarCode, PricePercent,
                                       TechnicalSpecs)
    SELECT v_actor.Company, v_actor.UserID, pg_backend_pid(), d.Row, CASE WHEN p_copy THEN 0 ELSE d.DRecNo END, d.KindOfService,
           d.RefObject, coalesce(o.CodeObject, s.ServiceCode), coalesce(o.NameObject, s.ServiceName), d.RefScruple,
           u.NameScruple, coalesce(o.RNScruple, s.RNScruple), o.RNSecScruple, d.RefGroup, g.GroupName, d.RefCustomer,
           c.CustomerName, d.LowQty, d.HighQty, d.Rate, d.IndexTypePrice,
           CASE WHEN d.IndexTypePrice = 1 THEN 'قطعي' ELSE 'غير قطعي' END,
           CASE WHEN p_copy THEN 1 ELSE d.DIndexStatus END,
           CASE WHEN p_copy THEN 'موقت' ELSE CASE d.DIndexStatus WHEN 2 THEN 'تاييد' WHEN 3 THEN 'ابطال'
                                                                 WHEN 0 THEN 'یادداشت' ELSE 'موقت' END END,
           CASE WHEN NOT p_copy AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument x
                                             WHERE x.Company = d.Company AND x.RefSalePrice = d.DRecNo)
                                 OR EXISTS (SELECT 1 FROM Sal.Tbl_Store_DetailDocument x
                                             WHERE x.Company = d.Company AND x.DRecNo_SalePrice = d.DRecNo) THEN 1 ELSE 0 END,
           -- A row that names no barcode shows its item's first, in the row's unit before the others.
           d.RNBarCode,
           coalesce(b.BarCode, (SELECT f.BarCode FROM dbo.Tbl_Clr_ObjectBarCode f
                                 WHERE d.KindOfService = 1 AND f.Company = d.Company AND f.RNObject = d.RefObject
                                 ORDER BY f.RNScruple IS DISTINCT FROM d.RefScruple, f.Priority, f.RecNo LIMIT 1)),
           d.PricePercent, o.TechnicalSpecs
      FROM Sal.Tbl_DetailSalePrice d
      LEFT JOIN dbo.Tbl_Clr_DefineObject o ON d.KindOfService = 1 AND o.Company = d.Company AND o.RecNo = d.RefObject
      LEFT JOIN Sal.Tbl_DefineService s ON d.KindOfService = 2 AND s.Company = d.Company AND s.RecNo = d.RefObject
      LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RefScruple
      LEFT JOIN Sal.Tbl_GroupCustomer g ON g.Company = d.Company AND g.RecNo = d.RefGroup
      LEFT JOIN Sal.View_DefineCustomer c ON c.Company = d.Company AND c.RecNo = d.RefCustomer
      LEFT JOIN dbo.Tbl_Clr_ObjectBarCode b ON b.Company = d.Company AND b.RecNo = d.RNBarCode
     WHERE d.Company = v_actor.Company AND d.RefRecNo = coalesce(p_recno, 0)
     ORDER BY d.Row;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_LoadSalePrice(integer, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_LoadSalePrice(integer, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_LoadSalePrice IS
    'Puts a declaration''s rows into the session''s scratch rows, to show, edit or copy. Called by the declaration window.';
