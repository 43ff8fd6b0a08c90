-- The warehouse notes of an older shop sale, one a warehouse of its goods rows, through the warehouse's own
-- save (dbo.SP_Clr_SaveDocument: the session user's rights on the kind and the warehouse, the number, the
-- stock's move by delta under its rows' locks, stock never below zero): the delivery at payment (kind
-- 1124) or, at the return, the return note of the same quantities (1044), dated p_date, to the customer's
-- detail account, each item once in its main unit, each note recorded in Sal.Tbl_StoreSal_CellarDocument. A sale of services only issues none.
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_IssueCellarNotes(p_company integer, p_recno integer, p_kind integer,
                                                           p_date varchar)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    h Sal.Tbl_StoreSal%ROWTYPE;
    v_formal integer;
    v_cellar integer;
    v_note integer;
BEGIN
    SELECT * INTO h FROM Sal.Tbl_StoreSal s WHERE s.Company = p_company AND s.RecNo = p_recno;
    SELECT c.RefFormal INTO v_formal FROM Sal.Tbl_DefineCustomer c
     WHERE c.Company = p_company AND c.RecNo::text = h.CustomCode;
    FOR v_cellar IN SELECT DISTINCT l.RNCellar FROM Sal.Tbl_StoreSal_List l
                     WHERE l.Company = p_company AND l.RefRecNo = p_recno AND l.ItemKind = 0
                     ORDER BY l.RNCellar LOOP
        v_note := dbo.SP_Clr_SaveDocument(
            jsonb_build_object('Company', p_company, 'RecNo', 0, 'IndexDocument', p_kind, 'DocumentNo', 0,
                               'FiscalYear', h.FiscalYear, 'DocumentDate', p_date, 'RNCellar', v_cellar,
                               'RNFormal', v_formal, 'IndexBase', 1000, 'System', 0, 'IndexState', 1,
                               'Des', 'فروش فروشگاهی شماره ' || h.no),
            -- A note names an item once: the sale's rows of it in its main unit.
            (SELECT jsonb_agg(jsonb_build_object('RNObject', n.RNObject, 'RNScruple', n.RNScruple, 'KindOfService', 1,
                                                 'Value', n.Qty::text,
                                                 'RNPhysical', Sal.Fun_DeliveryPlace(p_company, v_cellar, n.RNObject))
                              ORDER BY n.Radif)
               FROM (SELECT l.RNObject, o.RNScruple, min(l.Radif) AS Radif,
                            sum(Clr.Fun_AutoConvert(l.Qty, l.RNScruple, o.RNScruple, o.RNScruple, o.Each, o.Equal)) AS Qty
                       FROM Sal.Tbl_StoreSal_List l
                       JOIN Tbl_Clr_DefineObject o ON o.Company = l.Company AND o.RecNo = l.RNObject
                      WHERE l.Company = p_company AND l.RefRecNo = p_recno AND l.ItemKind = 0 AND l.RNCellar = v_cellar
                      GROUP BY l.RNObject, o.RNScruple) n));
        INSERT INTO Sal.Tbl_StoreSal_CellarDocument (Company, RefRecNo, RefCellarDocument, IndexDocument)
        VALUES (p_company, p_recno, v_note, p_kind);
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_IssueCellarNotes(integer, integer, integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_StoreSal_IssueCellarNotes IS
    'Issues the warehouse delivery (1124) or return note (1044) of an older shop sale through the warehouse save. Called by Sal.SP_Tbl_StoreSal_List_Post.';
