-- The sale tables the warehouse reads say who writes them: users' roles only read them until the sales module
-- owns them.
COMMENT ON TABLE Sal.Tbl_HeadDocument IS
    'Sale documents; read-only to users'' roles. The goods requests of sale documents mark one requested (ReqstedObject) under its lock, in the goods request save (Clr.SP_SaveRqstObject).';
COMMENT ON TABLE Sal.Tbl_DetailDocument IS
    'Rows of sale documents; read-only to users'' roles. The goods requests of sale documents read their goods rows (Clr.SP_SaveRqstForSale).';
COMMENT ON TABLE Sal.Tbl_DefineSaleCenter IS
    'Sale centres and their detail accounts; read-only to users'' roles. The goods requests of sale documents read them (Clr.SP_SaveRqstForSale).';
