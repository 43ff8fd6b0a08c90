-- Warehouse delivery from the sale window: the delivery notes of a confirmed sale document (kind 1124, or 1044
-- in processes of another type) and the consignment return of the goods its services consist of (1085) are
-- written by the warehouse's own save, called by Sal.SP_SaveDocSellar and Sal.SP_ServiceDocOutCellar; the
-- note's header names the sale document (RefSale), each row the sale row it delivers (RecNoAdvert,
-- IndexAdvert). The rules that hold a delivered row are triggers (database/objects/sales/
-- Sal.Trg_*_Delivered.sql).

-- The notes of one sale document are found by it.
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadDocument_Sale ON Tbl_Clr_HeadDocument (Company, RefSale)
    WHERE RefSale IS NOT NULL;

-- The product tree the production module keeps: a node's parent (0 at a root), its item or service
-- (KindOfService 1 goods, 2 services), unit and consumption per unit of its parent. The consignment
-- return reads a service's goods components from it. Users' roles read their company's rows; production
-- brings the window and the right that write them.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Por_NewProductTree (
    Company integer NOT NULL,
    id integer NOT NULL,
    Parent integer NOT NULL DEFAULT 0,
    RNObject integer NOT NULL,
    KindOfService integer NOT NULL DEFAULT 1,
    RNScruple integer,
    ConSumption numeric(19,6) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, id),
    CONSTRAINT Tbl_Por_NewProductTree_Kind CHECK (KindOfService IN (1, 2, 3)),
    CONSTRAINT Tbl_Por_NewProductTree_Consumption CHECK (ConSumption >= 0)
);
CREATE INDEX IF NOT EXISTS Tbl_Por_NewProductTree_Object ON dbo.Tbl_Por_NewProductTree (Company, RNObject, KindOfService);
CREATE INDEX IF NOT EXISTS Tbl_Por_NewProductTree_Parent ON dbo.Tbl_Por_NewProductTree (Company, Parent);
GRANT SELECT ON dbo.Tbl_Por_NewProductTree TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Por_NewProductTree', NULL, NULL, NULL, 'Company');
COMMENT ON TABLE dbo.Tbl_Por_NewProductTree IS
    'Product trees: each node''s parent, item or service, unit and consumption. Read by the consignment return of a sale document''s services and the purchase invoice''s repeated-row rule; written by production.';
